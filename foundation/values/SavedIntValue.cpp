#include "foundation/values/SavedIntValue.h"

#include <exception>

#include "engine/storage/PlayerPrefs.h"
#include "foundation/values/SmartValuesHandler.h"

namespace SmartValues {

SavedIntValue::SavedIntValue(std::string name, int defaultValue) : _name(std::move(name)), _defaultValue(defaultValue) {
    SmartValuesHandler::Add(this);
}

SavedIntValue::SavedIntValue(InMemory, std::string name, int defaultValue)
    : _name(std::move(name)), _defaultValue(defaultValue), _value(defaultValue), inMemory_(true) {}

SavedIntValue::~SavedIntValue() {
    if (!inMemory_) SmartValuesHandler::Remove(this);
}

int SavedIntValue::Value() {
    if (!_value) {
        _value = engine::PlayerPrefs::GetInt(_name, _defaultValue);
        engine::PlayerPrefs::SetInt(_name, *_value);
        engine::PlayerPrefs::Save();
    }
    return *_value;
}

void SavedIntValue::SetValue(int value) {
    // The first error is kept and passed on only once memory and the store agree again.
    std::exception_ptr error;
    if (OnValueUpdateBeforeAfter.HasListeners()) {
        int before = Value();
        try {
            OnValueUpdateBeforeAfter.Invoke(before, value);
        } catch (...) {
            error = std::current_exception();
        }
    }
    _value = value;
    try {
        OnValueUpdate.Invoke(value);
    } catch (...) {
        if (!error) error = std::current_exception();
    }
    // The cache, not `value`: a listener that set the value again has the last word on disk too.
    if (!inMemory_) {
        engine::PlayerPrefs::SetInt(_name, *_value);
        engine::PlayerPrefs::Save();
    }
    if (error) std::rethrow_exception(error);
}

void SavedIntValue::Clear() {
    _value = _defaultValue;
    if (!inMemory_) engine::PlayerPrefs::SetInt(_name, _defaultValue);
    OnValueUpdate.Invoke(_defaultValue);
}

}  // namespace SmartValues
