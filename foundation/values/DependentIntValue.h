#pragma once
// An integer derived from a source integer through ascending thresholds: the index of the last
// threshold the source has reached (the player's level from XP). Raises its events only when
// the derived value changes; scene components listen on the scene-scoped OnValueUpdateClean.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/events/CleanAction.h"
#include "foundation/values/SavedIntValue.h"
#include "foundation/values/SourceLink.h"

namespace SmartValues {

class DependentIntValue {
public:
    // Subscribes to the source and resolves once with its current value (loading a saved one).
    DependentIntValue(std::vector<int> mapper, SavedIntValue& source);
    DependentIntValue(std::vector<int> mapper, DependentIntValue& source);
    DependentIntValue(const DependentIntValue&) = delete;
    DependentIntValue& operator=(const DependentIntValue&) = delete;

    // Empty while no threshold has been reached yet (a source below the first threshold);
    // reading Value then throws std::logic_error.
    bool HasValue() const { return _value.has_value(); }
    int Value() const;
    // The threshold at `index`; throws std::out_of_range outside the list.
    int GetIndexedValue(int index) const;

    engine::Event<int> OnValueUpdate;
    CleanAction<int> OnValueUpdateClean;

    std::weak_ptr<void> Life() const { return life_; }

    // Scans up to the first threshold above `source`; a source below the first threshold
    // leaves the value as it was.
    void Resolve(int source);

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::vector<int> _mapper;
    std::optional<int> _value;
    SourceLink link_;
};

}  // namespace SmartValues
