#pragma once
// The decoration models of battle islands, one per prop type in the enumeration's order
// (entry k shows the prop type of value k); an entry may be empty, and the prop is then not shown.
#include <map>
#include <set>
#include <vector>

#include "engine/scene/Template.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/enums/PropType.h"

class BattleProps : public DataAsset {
public:
    BattleProps() = default;
    explicit BattleProps(std::vector<engine::Template> props) : _props(std::move(props)) {}

    // An empty template for a type past the list or with an empty entry, with one warning per
    // type for the asset's life.
    engine::Template GetPropModel(PropType propType);
    // Fills the type-to-model map from the list; only the first call fills.
    void FillDictionary();

    const std::vector<engine::Template>& Props() const { return _props; }

private:
    std::vector<engine::Template> _props;
    std::map<PropType, engine::Template> _enumToModel;
    std::set<PropType> warned_;
};
