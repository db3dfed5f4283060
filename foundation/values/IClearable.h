#pragma once
// A saved value that the developer clear-data can reset to its default.
namespace SmartValues {

class IClearable {
public:
    virtual ~IClearable() = default;
    virtual void Clear() = 0;
};

}  // namespace SmartValues
