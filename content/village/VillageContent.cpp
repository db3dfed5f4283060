/*
 * Supplies the village's editor data through factory functions: a store that creates villages, and
 * the unit, prop and ship catalogues. Each catalogue is filled in a local vector and moved into a
 * shared object. Nothing is cached, so each call builds a new one.
 */
#include "content/village/VillageContent.h"

#include <string>

#include "content/village/VillageModels.h"
#include "village/Village.h"

namespace content::village {
namespace {

class PlayerVillageStore final : public IVillageStore {
public:
    std::shared_ptr<Village> CreateVillage(const std::string& name) override {
        return std::make_shared<Village>(name, true);
    }
};

}  // namespace

std::shared_ptr<IVillageStore> MakeVillageStore() { return std::make_shared<PlayerVillageStore>(); }

std::shared_ptr<VillageUnits> MakeVillageUnits() {
    std::vector<UnitInfo> units;
    for (UnitType type : EnumValues<UnitType>())
        units.emplace_back(type, UnitModel(type));
    return std::make_shared<VillageUnits>(std::move(units));
}

std::shared_ptr<VillageProps> MakeVillageProps() {
    std::vector<engine::Template> props;
    for (PropType type : EnumValues<PropType>()) props.push_back(PropModel(type));
    return std::make_shared<VillageProps>(std::move(props));
}

std::shared_ptr<VillageShips> MakeVillageShips() {
    std::vector<engine::Template> ships;
    // The vector index is the shipyard level counted from zero: ShipLevels of 5 gives models 0 to
    // 4.
    for (int level = 0; level < ShipLevels; ++level) ships.push_back(ShipModel(level));
    return std::make_shared<VillageShips>(std::move(ships));
}

}  // namespace content::village
