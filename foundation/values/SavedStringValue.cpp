/*
 * Keeps one text preference in an optional cache over PlayerPrefs: the first Value call fills the
 * cache and later reads come from memory. A stored value stays registered with SmartValuesHandler
 * for its lifetime, so ClearAll reaches it. An in-memory one starts with its cache full and
 * touches neither the store nor the handler.
 */
#include "foundation/values/SavedStringValue.h"

#include <exception>

#include "engine/storage/PlayerPrefs.h"
#include "foundation/values/SmartValuesHandler.h"

namespace SmartValues {

SavedStringValue::SavedStringValue(std::string name, std::string defaultValue)
    : _name(std::move(name)), _defaultValue(std::move(defaultValue)) {
    SmartValuesHandler::Add(this);
}

SavedStringValue::SavedStringValue(InMemory, std::string name, std::string defaultValue)
    : _name(std::move(name)), _defaultValue(defaultValue), _value(std::move(defaultValue)), inMemory_(true) {}

SavedStringValue::~SavedStringValue() {
    if (!inMemory_) SmartValuesHandler::Remove(this);
}

const std::string& SavedStringValue::Value() {
    if (!_value) {
        _value = engine::PlayerPrefs::GetString(_name, _defaultValue);
        // Writing back what was read puts the default under an absent key.
        engine::PlayerPrefs::SetString(_name, *_value);
        engine::PlayerPrefs::Save();
    }
    return *_value;
}

void SavedStringValue::SetValue(std::string value) {
    _value = std::move(value);
    std::exception_ptr error;
    try {
        const std::string raised = *_value;  // a listener may set the value again meanwhile
        OnValueUpdate.Invoke(raised);
    } catch (...) {
        error = std::current_exception();
    }
    // The cache: a listener that set the value again has the last word on disk too.
    if (!inMemory_) {
        engine::PlayerPrefs::SetString(_name, *_value);
        engine::PlayerPrefs::Save();
    }
    if (error) std::rethrow_exception(error);
}

void SavedStringValue::Clear() {
    // The cache changes before the event, so a listener that calls Value already gets the default.
    _value = _defaultValue;
    if (!inMemory_) engine::PlayerPrefs::SetString(_name, _defaultValue);
    OnValueUpdate.Invoke(_defaultValue);
}

}  // namespace SmartValues
