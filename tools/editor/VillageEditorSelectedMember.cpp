/*
 * Shows a menu for the selected village member and rebuilds it for each new selection. UpdateMenu
 * sets the title, replaces the button listeners with ones for this member and enables only the
 * steps its level allows. A level step calls UpdateMenu again, so title and limits follow the
 * change; removal goes through the village.
 */
#include "tools/editor/VillageEditorSelectedMember.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/config/BuildingTypeExtensions.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/enums/EnumText.h"
#include "tools/editor/InfoRandomSquad.h"
#include "village/Village.h"
#include "village/ui/UIBuildingInfo.h"
#include "village/ui/UIUnitInfo.h"

namespace VillageEditor {
namespace {

// A unit with no config, or with an empty name in it, is shown under its enum name.
std::string UnitName(UnitType type) {
    const auto config = UnitTypeExtensions::GetConfig(type);
    return config && !config->name.empty() ? config->name : std::string(EnumName(type));
}

}  // namespace

std::string VillageEditorSelectedMember::Title(const IVillageMember& member) {
    if (auto* building = dynamic_cast<const Building*>(&member)) {
        // The name is always read from level 0, as the building's own level can be negative.
        const std::string name = BuildingTypeExtensions::GetConfig(building->BuildingType(), 0).name;
        // Levels count from 0 and are shown from 1: level 2 reads "Lvl 3", while a negative level
        // means the building is not finished.
        const int level = building->Level();
        return name + " (" + (level < 0 ? std::string("Under construction") : "Lvl " + std::to_string(level + 1)) + ")";
    }
    if (auto* squad = dynamic_cast<const Squad*>(&member)) return fmt::format("{0} (Lvl {1})", UnitName(squad->UnitType()), squad->Level() + 1);
    if (dynamic_cast<const RandomSquad*>(&member)) return fmt::format("Random Squad Lvl {0}", member.Level() + 1);
    if (auto* prop = dynamic_cast<const Prop*>(&member)) return fmt::format("Prop {0}", EnumName(prop->PropType()));
    return "";
}

void VillageEditorSelectedMember::UpdateMenu(const std::shared_ptr<IVillageMember>& member) {
    if (!member) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (_buildingName) _buildingName->SetText(Title(*member));
    // The buttons are shared by all selections. Without this a tap would also act on the members
    // selected earlier.
    for (auto* button : {&_infoButton, &_upgradeButton, &_downgradeButton, &_removeButton})
        if (*button) (*button)->onClick.RemoveAllListeners();

    const auto building = std::dynamic_pointer_cast<Building>(member);
    const auto squad = std::dynamic_pointer_cast<Squad>(member);
    const auto random = std::dynamic_pointer_cast<RandomSquad>(member);
    const bool prop = static_cast<bool>(std::dynamic_pointer_cast<Prop>(member));
    const std::weak_ptr<IVillageMember> weak = member;

    if (_infoButton) {
        _infoButton->onClick.AddListener(*this, [this, building, squad, random] {
            if (building && _uiBuildingInfo) _uiBuildingInfo->UpdateInfoInMenu(building);
            else if (squad && _uiUnitInfo) _uiUnitInfo->UpdateInfoInMenu(UnitAndLevel(squad->UnitType(), squad->Level()));
            else if (random && _uiRandomInfo) _uiRandomInfo->UpdateInfoInMenu(random);
        });
    }
    // The member is looked up at the moment of the tap, and nothing happens if it no longer
    // exists. The handler does not check limits itself; it relies on the buttons being disabled at
    // the ends.
    const auto step = [this, weak](int delta) {
        if (auto m = weak.lock()) {
            m->SetLevel(m->Level() + delta);
            UpdateMenu(m);
        }
    };
    if (_upgradeButton) _upgradeButton->onClick.AddListener(*this, [step] { step(+1); });
    if (_downgradeButton) _downgradeButton->onClick.AddListener(*this, [step] { step(-1); });
    if (_removeButton)
        _removeButton->onClick.AddListener(*this, [this, weak] {
            if (auto m = weak.lock(); m && Village) Village->RemoveMember(m);
        });

    // With a MaxLevel of 5, a building at level 5 can only go down and one at level 0 only up. An
    // unfinished building, below 0, cannot go down. Squads and random squads share MaxSquadLevel
    // as their top.
    const int level = member->Level();
    bool up = false, down = false;
    if (building) {
        up = level < building->MaxLevel();
        down = level > 0;
    } else if (squad || random) {
        up = level < MaxSquadLevel;
        down = level > 0;
    }
    // Props have no level or info page here, so only the remove button stays visible for them.
    for (auto* button : {&_upgradeButton, &_downgradeButton, &_infoButton})
        if (*button) (*button)->gameObject().SetActive(!prop);
    if (_upgradeButton) _upgradeButton->SetInteractable(up);
    if (_downgradeButton) _downgradeButton->SetInteractable(down);
    if (_infoButton) _infoButton->SetInteractable(true);
    if (_removeButton) _removeButton->SetInteractable(true);
}

}  // namespace VillageEditor
