#pragma once
// An integer looked up from a list with the source value as the index. Raises OnValueUpdate on
// every resolution, changed or not.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/values/DependentIntValue.h"
#include "foundation/values/SavedIntValue.h"
#include "foundation/values/SourceLink.h"

namespace SmartValues {

class InverseDependentIntValue {
public:
    InverseDependentIntValue(std::vector<int> mapper, SavedIntValue& source);
    InverseDependentIntValue(std::vector<int> mapper, DependentIntValue& source);
    InverseDependentIntValue(const InverseDependentIntValue&) = delete;
    InverseDependentIntValue& operator=(const InverseDependentIntValue&) = delete;

    // Empty until a source value inside the list was seen; reading Value then throws.
    bool HasValue() const { return _value.has_value(); }
    int Value() const;

    engine::Event<int> OnValueUpdate;

    // A source outside the list logs an error and keeps the last value, without an event.
    void Resolve(int source);

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::vector<int> _mapper;
    std::optional<int> _value;
    SourceLink link_;
};

}  // namespace SmartValues
