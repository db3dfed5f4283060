/*
 * Turns a source integer into the index of the highest threshold it has reached and passes changes
 * on. Construction links to the source and then resolves once, before a listener can exist, so the
 * starting state has to be read through Value.
 */
#include "foundation/values/DependentIntValue.h"

#include <stdexcept>

namespace SmartValues {

DependentIntValue::DependentIntValue(std::vector<int> mapper, SavedIntValue& source)
    : _mapper(std::move(mapper)),
      link_(source.OnValueUpdate, source.Life(), life_, [this](int v) { Resolve(v); }) {
    Resolve(source.Value());
}

DependentIntValue::DependentIntValue(std::vector<int> mapper, DependentIntValue& source)
    : _mapper(std::move(mapper)),
      link_(source.OnValueUpdate, source.Life(), life_, [this](int v) { Resolve(v); }) {
    if (source.HasValue()) Resolve(source.Value());
}

int DependentIntValue::Value() const {
    if (!_value) throw std::logic_error("DependentIntValue read before its source reached the first threshold");
    return *_value;
}

int DependentIntValue::GetIndexedValue(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _mapper.size())
        throw std::out_of_range("DependentIntValue threshold index " + std::to_string(index) + " outside the list");
    return _mapper[static_cast<std::size_t>(index)];
}

void DependentIntValue::Resolve(int source) {
    const std::optional<int> before = _value;
    // Thresholds {0, 100, 250} with source 120 stop at 250 and give 1; a later source of 50 gives
    // 0, so the value can also fall.
    for (std::size_t i = 0; i < _mapper.size(); ++i) {
        if (_mapper[i] > source) break;
        _value = static_cast<int>(i);
    }
    // Also returns while both are empty, so the dereferences below have a value.
    if (_value == before) return;
    OnValueUpdate.Invoke(*_value);
    OnValueUpdateClean.Invoke(*_value);
}

}  // namespace SmartValues
