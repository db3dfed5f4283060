#include "content/village/VillageContent.h"

#include <string>

#include "village/Village.h"

namespace content::village {
namespace {

class PlayerVillageStore final : public IVillageStore {
public:
    std::shared_ptr<Village> CreateVillage(const std::string& name) override {
        return std::make_shared<Village>(name, true);
    }
};

engine::Template Placeholder(std::string name) {
    return engine::Template{std::move(name), [](engine::GameObject&) {}};
}

}  // namespace

std::shared_ptr<IVillageStore> MakeVillageStore() { return std::make_shared<PlayerVillageStore>(); }

std::shared_ptr<VillageUnits> MakeVillageUnits() {
    std::vector<UnitInfo> units;
    for (UnitType type : EnumValues<UnitType>())
        units.emplace_back(type, Placeholder("Village" + std::string(EnumName(type))));
    return std::make_shared<VillageUnits>(std::move(units));
}

std::shared_ptr<VillageProps> MakeVillageProps() {
    std::vector<engine::Template> props;
    for (PropType type : EnumValues<PropType>()) props.push_back(Placeholder("Prop" + std::string(EnumName(type))));
    return std::make_shared<VillageProps>(std::move(props));
}

}  // namespace content::village
