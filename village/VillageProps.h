#pragma once
// The village's prop models, in the order of the PropType values (Altar first).
#include <map>
#include <vector>

#include "engine/scene/Template.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/enums/PropType.h"

class VillageProps : public DataAsset {
public:
    VillageProps() = default;
    explicit VillageProps(std::vector<engine::Template> props) : _props(std::move(props)) {}

    // The i-th type gets the i-th model. A type without one throws std::out_of_range.
    const engine::Template& GetPropModel(PropType propType) const;

private:
    std::vector<engine::Template> _props;
    mutable std::map<PropType, engine::Template> _enumToModel;
};
