#pragma once
// One card of the building store: a stored building's name and picture at its level; a tap
// reports type and level.
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "foundation/enums/BuildingType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace UI::UIVillage {

class StoreCard : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Text> _memberName;
    engine::Ref<engine::Image> _memberImage;

    void SetBuildingAndLevel(std::pair<BuildingType, int> buildingAndLevel);
    std::pair<BuildingType, int> BuildingAndLevel() const { return {_buildingType, _level}; }

    engine::Event<BuildingType, int> OnTappedBuilding;

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    BuildingType _buildingType = BuildingType::TownHall;
    int _level = 0;
};

}  // namespace UI::UIVillage
