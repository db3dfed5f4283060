#pragma once
// Base of the editor-authored data assets: plain objects, not scene objects, shared through
// std::shared_ptr and reachable by their exact type through Scriptables.
#include <string>
#include <typeinfo>

class DataAsset {
public:
    virtual ~DataAsset() = default;
};

// The qualified C++ name of a type ("DataAssets::MemberDescription"), for messages.
std::string TypeFullName(const std::type_info& type);

template <class T>
std::string TypeFullName() {
    return TypeFullName(typeid(T));
}
