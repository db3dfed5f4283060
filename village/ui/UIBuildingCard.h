#pragma once
// One card of the building shop: the type's name, its level-1 picture and its price in Boards;
// greyed for types the shop does not offer. A tap reports the type.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "foundation/enums/BuildingType.h"

namespace engine {
class Image;
class Material;
class Text;
}  // namespace engine

namespace UI::Highlights {
class RuleIdFiller;
}

class UIBuildingCard : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Text> _buildingName;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Image> _buildingImage;
    std::vector<engine::Ref<engine::Image>> _imagesToMakeInactive;
    std::shared_ptr<engine::Material> _grayscaleMaterial;
    engine::Ref<UI::Highlights::RuleIdFiller> idFiller;

    ::BuildingType BuildingType() const { return _buildingType; }
    void SetBuildingType(::BuildingType type);
    void MakeInactive();

    // Without listeners a tap does nothing, not even the click sound.
    engine::Event<::BuildingType> OnTappedCard;

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    ::BuildingType _buildingType = ::BuildingType::TownHall;
};
