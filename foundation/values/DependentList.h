#pragma once
// The keys (an enumeration) whose required source value has been reached, in the pairs'
// order. It does not resolve at construction: Keys stays none until the source next raises.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/values/DependentIntValue.h"
#include "foundation/values/SavedIntValue.h"
#include "foundation/values/SourceLink.h"

namespace SmartValues {

template <class T>
class DependentList {
public:
    using Pairs = std::vector<std::pair<T, int>>;  // key and required source value

    DependentList(Pairs pairs, SavedIntValue& source)
        : _keyValuePairs(std::move(pairs)), link_(source.OnValueUpdate, source.Life(), life_, [this](int v) { Resolve(v); }) {}
    DependentList(Pairs pairs, DependentIntValue& source)
        : _keyValuePairs(std::move(pairs)), link_(source.OnValueUpdate, source.Life(), life_, [this](int v) { Resolve(v); }) {}
    // A bare event: its owner must outlive this list.
    DependentList(Pairs pairs, engine::Event<int>& sourceEvent)
        : _keyValuePairs(std::move(pairs)), link_(sourceEvent, std::weak_ptr<void>(), life_, [this](int v) { Resolve(v); }) {}
    DependentList(const DependentList&) = delete;
    DependentList& operator=(const DependentList&) = delete;

    const std::optional<std::vector<T>>& Keys() const { return _keys; }

    // Raises OnKeysUpdate every time, also when the list did not change.
    void Resolve(int source) {
        std::vector<T> keys;
        for (const auto& [key, required] : _keyValuePairs)
            if (required <= source) keys.push_back(key);
        _keys = std::move(keys);
        OnKeysUpdate.Invoke(*_keys);
    }

    engine::Event<const std::vector<T>&> OnKeysUpdate;

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    Pairs _keyValuePairs;
    std::optional<std::vector<T>> _keys;
    SourceLink link_;
};

}  // namespace SmartValues
