#include "foundation/values/SmartValuesHandler.h"

#include <algorithm>

namespace SmartValues {
namespace {

// Never destroyed: values held by other statics unregister while the process exits.
std::vector<IClearable*>& List() {
    static auto* clearables = new std::vector<IClearable*>();
    return *clearables;
}

}  // namespace

void SmartValuesHandler::Add(IClearable* clearable) {
    auto& list = List();
    if (clearable && std::find(list.begin(), list.end(), clearable) == list.end()) list.push_back(clearable);
}

void SmartValuesHandler::Remove(IClearable* clearable) {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), clearable), list.end());
}

void SmartValuesHandler::ClearAll() {
    // A copy, so a Clear that creates or destroys values does not upset the walk.
    const std::vector<IClearable*> snapshot = List();
    for (IClearable* clearable : snapshot) {
        auto& list = List();
        if (std::find(list.begin(), list.end(), clearable) != list.end()) clearable->Clear();
    }
}

const std::vector<IClearable*>& SmartValuesHandler::Clearables() { return List(); }

}  // namespace SmartValues
