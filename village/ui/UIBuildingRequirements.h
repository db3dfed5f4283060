#pragma once
// The unmet requirements of a building's next level (player level, town-hall level) as cards.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "foundation/assets/Sprite.h"

class Building;

namespace UI::UIVillage {

class UIRequirementElement;

class UIBuildingRequirements : public engine::Component {
public:
    engine::Template _requirementTemplate;  // carries a UIRequirementElement
    Sprite _levelSprite;

    void FindOutRequirements(const Building& building);
    // Empty: nothing stands in the way.
    const std::vector<engine::Ref<UIRequirementElement>>& RequirementsBuildings() const { return _requirements; }
    void ClearList();
    UIRequirementElement* SpawnCard();

private:
    engine::Ref<UIRequirementElement> _currentCard;
    std::vector<engine::Ref<UIRequirementElement>> _requirements;
};

}  // namespace UI::UIVillage
