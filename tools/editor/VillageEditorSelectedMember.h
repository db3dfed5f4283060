#pragma once
// The panel of the editor's selection: its name, and buttons for its info, a level up or down
// and its removal, enabled as far as the configuration allows.
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

class IVillageMember;
class Village;

namespace engine {
class Text;
}

namespace UI::UIVillage {
class UIBuildingInfo;
class UIUnitInfo;
}  // namespace UI::UIVillage

namespace VillageEditor {

class InfoRandomSquad;

class VillageEditorSelectedMember : public engine::Component {
public:
    static constexpr int MaxSquadLevel = 9;

    engine::Ref<engine::Text> _buildingName;
    engine::Ref<engine::Button> _infoButton, _upgradeButton, _downgradeButton, _removeButton;
    engine::Ref<UI::UIVillage::UIBuildingInfo> _uiBuildingInfo;
    engine::Ref<UI::UIVillage::UIUnitInfo> _uiUnitInfo;
    engine::Ref<InfoRandomSquad> _uiRandomInfo;
    std::shared_ptr<::Village> Village;

    // None hides the panel.
    void UpdateMenu(const std::shared_ptr<IVillageMember>& member);
    // The title the panel gives a member.
    static std::string Title(const IVillageMember& member);
};

}  // namespace VillageEditor
