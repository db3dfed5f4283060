/*
 * Shows one mission in the state that follows from comparing its place in the chapter with the
 * last completed place, and turns a press into either a tip or an event. AssignMap stores the
 * mission and both positions, then VisualizeData derives the look, the button's interactable state
 * and _showTip from them. Click later reads only _showTip and the stored mission, so a changed
 * level or progress shows up after the next VisualizeData.
 */
#include "campaign/CampaignMapButton.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIMaterials.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/tutorial/RuleIdFiller.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

// One action shared by all the buttons, made at the first call, so a listener can subscribe before
// a button exists.
SmartValues::CleanAction<int>& CampaignMapButton::OnClick() {
    static SmartValues::CleanAction<int> clicked;
    return clicked;
}

void CampaignMapButton::Awake() {
    if (engine::Button* pressed = button.Get()) {
        // The listener holds a checked reference instead of a bare this, so a press after the
        // button is gone does nothing.
        const engine::Ref<CampaignMapButton> self(this);
        pressed->onClick.AddListener(*this, [self] {
            if (self) self->Click();
        });
    }
}

void CampaignMapButton::Click() {
    if (_showTip) {
        SetShown(_tip, true);
        return;
    }
    if (_assignedVillage) OnClick().Invoke(_assignedVillage->index);
}

// The fields are set before VisualizeData, which reads them; a null mission leaves the look as it
// was.
void CampaignMapButton::AssignMap(std::shared_ptr<const VillageData> villageData, int local, int indexToIdFiller, int lastCompleted) {
    _assignedVillage = std::move(villageData);
    localIndex = local;
    lastCompletedIndex = lastCompleted;
    if (UI::Highlights::RuleIdFiller* filler = IdFiller.Get()) filler->SetId(indexToIdFiller);
    VisualizeData();
}

void CampaignMapButton::VisualizeData() {
    if (!_assignedVillage) return;
    const VillageData& mission = *_assignedVillage;
    const int n = localIndex;
    const int d = lastCompletedIndex;
    SetText(indexText, std::to_string(mission.index));
    _showTip = false;
    // The template may come in any state: every part is set each time.
    for (const auto* part : {&popupButton, &recommendedPowerPopup, &glow, &requiredLevelPanel}) SetShown(*part, false);
    engine::Image* picture = image.Get();
    if (picture) picture->material = nullptr;
    // Used for the level lock and for later missions; the material was reset just before, so an
    // open mission gets its colours back.
    const auto grey = [&] {
        if (picture) picture->material = grayscaleMaterial ? grayscaleMaterial : engine::UIMaterials::Greyscale();
    };
    bool enabled = true;
    // With d = 2, place 3 is next, 4 and up are later and 0 to 2 are completed; with d = -1, place
    // 0 is next.
    if (n == d + 1) {
        auto profile = PlayerData::Registered();
        const int level = profile && profile->Level().HasValue() ? profile->Level().Value() : 0;
        // For a required level of 5, a profile level of 3 is locked and 4 is open. A missing
        // profile counts as level 0, which still opens a mission that requires 1.
        if (level < mission.requiredLevel - 1) {
            // Left enabled: a press opens the tip instead of the briefing.
            _showTip = true;
            SetShown(requiredLevelPanel, true);
            SetText(requiredLevel, std::to_string(mission.requiredLevel));
            grey();
        } else {
            SetText(recommendedPower, std::to_string(mission.rating));
            SetText(missionName, mission.name);
            SetShown(recommendedPowerPopup, true);
            SetShown(glow, true);
        }
    } else if (n > d + 1) {
        SetShown(popupButton, true);
        grey();
        enabled = false;
    } else {
        enabled = false;
    }
    if (engine::Button* pressed = button.Get()) pressed->SetInteractable(enabled);
    SetShown(completedCheckmark, n <= d);
}
