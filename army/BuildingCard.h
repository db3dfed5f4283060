#pragma once
// A reward widget showing a building: its picture and name, always in the Unique rarity's look.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/BuildingType.h"

namespace engine {
class Image;
class Text;
class UIGradient;
}  // namespace engine

class BuildingCard : public engine::Component {
public:
    engine::Ref<engine::Image> _buildingImage;
    engine::Ref<engine::Image> _unitFond;
    engine::Ref<engine::Image> _rarityImage;
    engine::Ref<engine::UIGradient> _gradientColor;
    engine::Ref<engine::Text> _name;

    ::BuildingType BuildingType() const { return _buildingType; }
    void SetBuildingType(::BuildingType type);
    void SetImage();
    void SetCustomText(const std::string& text);
    // Bound to the card's button.
    void Tap() { OnTappedBuilding.Invoke(_buildingType); }

    engine::Event<::BuildingType> OnTappedBuilding;

private:
    ::BuildingType _buildingType = ::BuildingType::TownHall;
};
