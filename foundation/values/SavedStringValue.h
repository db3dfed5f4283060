#pragma once
// A text preference with a default, in the pattern of SavedIntValue: lazy first read, then a
// raise, write and flush on every set.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "foundation/values/IClearable.h"

namespace SmartValues {

class SavedStringValue : public IClearable {
public:
    SavedStringValue(std::string name, std::string defaultValue);
    // In memory only, as SavedIntValue's.
    struct InMemory {};
    SavedStringValue(InMemory, std::string name, std::string defaultValue);
    ~SavedStringValue() override;
    SavedStringValue(const SavedStringValue&) = delete;
    SavedStringValue& operator=(const SavedStringValue&) = delete;

    const std::string& Value();
    // A listener that throws does not stop the write; its error goes on afterwards.
    void SetValue(std::string value);
    void Clear() override;
    const std::string& Name() const { return _name; }

    engine::Event<const std::string&> OnValueUpdate;

private:
    std::string _name;
    std::string _defaultValue;
    std::optional<std::string> _value;
    bool inMemory_ = false;
};

}  // namespace SmartValues
