#pragma once
// One mission on the campaign map: its number, and by the player's progress either the next
// mission to play (name, recommended power and glow, or locked by level with a tip), a later
// one (grey, off) or a completed one (off, with a check mark). A press on the next mission
// raises OnClick with the mission's index.
#include <memory>

#include "campaign/VillageData.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/events/CleanAction.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Material;
class Text;
}  // namespace engine
namespace UI::Highlights {
class RuleIdFiller;
}

class CampaignMapButton : public engine::Component {
public:
    engine::Ref<engine::Text> indexText;
    engine::Ref<engine::GameObject> popupButton;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> completedCheckmark;
    engine::Ref<engine::GameObject> recommendedPowerPopup;
    engine::Ref<engine::Text> recommendedPower;
    // Greys the picture of a mission not yet open; the engine's greyscale material when unset.
    std::shared_ptr<engine::Material> grayscaleMaterial;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::GameObject> glow;
    engine::Ref<engine::GameObject> requiredLevelPanel;
    engine::Ref<engine::Text> requiredLevel;
    engine::Ref<engine::Text> missionName;
    engine::Ref<engine::GameObject> _tip;
    engine::Ref<UI::Highlights::RuleIdFiller> IdFiller;

    // A mission index, raised by a press on the next mission; scene-scoped.
    static SmartValues::CleanAction<int>& OnClick();

    void AssignMap(std::shared_ptr<const VillageData> villageData, int localIndex, int indexToIdFiller, int lastCompletedIndex);
    void VisualizeData();
    // The press: the level tip of a locked mission, else OnClick.
    void Click();

    const std::shared_ptr<const VillageData>& Mission() const { return _assignedVillage; }
    int LocalIndex() const { return localIndex; }
    bool ShowsTip() const { return _showTip; }

protected:
    void Awake() override;

private:
    std::shared_ptr<const VillageData> _assignedVillage;
    int localIndex = 0;
    int lastCompletedIndex = -1;
    bool _showTip = false;
};
