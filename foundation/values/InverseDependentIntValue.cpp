/*
 * Uses the source value as a position in the list and publishes the entry found there; chained
 * after a DependentIntValue, it turns a threshold index into the entry for that index.
 */
#include "foundation/values/InverseDependentIntValue.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace SmartValues {

InverseDependentIntValue::InverseDependentIntValue(std::vector<int> mapper, SavedIntValue& source)
    : _mapper(std::move(mapper)),
      link_(source.OnValueUpdate, source.Life(), life_, [this](int v) { Resolve(v); }) {
    Resolve(source.Value());
}

InverseDependentIntValue::InverseDependentIntValue(std::vector<int> mapper, DependentIntValue& source)
    : _mapper(std::move(mapper)),
      link_(source.OnValueUpdate, source.Life(), life_, [this](int v) { Resolve(v); }) {
    // A source below its first threshold has no index yet; the link resolves this value once it
    // gets one.
    if (source.HasValue()) Resolve(source.Value());
}

int InverseDependentIntValue::Value() const {
    if (!_value) throw std::logic_error("InverseDependentIntValue read before a source value inside its list");
    return *_value;
}

void InverseDependentIntValue::Resolve(int source) {
    if (source < 0 || static_cast<std::size_t>(source) >= _mapper.size()) {
        engine::Debug::LogError("[InverseDependentIntValue] source value {0} is outside the list of {1}", source, _mapper.size());
        return;
    }
    // List {5, 8, 12} with source 1 gives 8; a following source of 3 is rejected above and 8
    // stays.
    _value = _mapper[static_cast<std::size_t>(source)];
    OnValueUpdate.Invoke(*_value);
}

}  // namespace SmartValues
