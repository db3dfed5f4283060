#pragma once
// The village's ship models, one per ship level.
#include <vector>

#include "engine/scene/Template.h"
#include "foundation/assets/DataAsset.h"

class VillageShips : public DataAsset {
public:
    VillageShips() = default;
    explicit VillageShips(std::vector<engine::Template> models) : ships(std::move(models)) {}

    // An empty template, with an error, for a level without a model.
    engine::Template GetShipTemplate(int level) const;

private:
    std::vector<engine::Template> ships;  // index = ship level
};
