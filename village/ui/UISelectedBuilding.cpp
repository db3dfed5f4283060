/*
 * Runs the menu of the selected village member. UpdateMenuName is the way in: it opens the menu,
 * names the member, and decides by dynamic casts to squad, building and temple which buttons
 * appear. On the way it also rewires the squad and complete-now buttons to the member being shown.
 * Upgrading or disassembling a squad changes the card collection and the village, then passes
 * through UpdateMenuName again to redraw or hide the menu.
 */
#include "village/ui/UISelectedBuilding.h"

#include <algorithm>

#include "analytics/Analytic.h"
#include "analytics/events/UnitsEvents.h"
#include "army/CardCollectionController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/config/BuildingConfig.h"
#include "foundation/config/BuildingTypeExtensions.h"
#include "foundation/config/Configs.h"
#include "foundation/config/IUnitConfig.h"
#include "foundation/input/IExchangeResource.h"
#include "foundation/layout/ComponentExtensions.h"
#include "foundation/profile/PlayerData.h"
#include "ui/UIConfirmMenu.h"
#include "village/Building.h"
#include "village/BuildingProcessing.h"
#include "village/Squad.h"
#include "village/Temple.h"
#include "village/Village.h"
#include "village/ui/UIVillageManager.h"

namespace {

using UI::UIVillage::UIVillageManager;

UIVillageManager* Menus() { return UIVillageManager::InstanceExists() ? &UIVillageManager::Instance() : nullptr; }

std::shared_ptr<Village> PlayerVillage() {
    auto profile = PlayerData::Registered();
    return profile ? profile->Village() : nullptr;
}

// Looks for the very same object, not an equal one, in the village's present members. The squad
// actions use it because a button or dialog may still hold a squad that has since left the
// village.
bool InVillage(const std::shared_ptr<IVillageMember>& member) {
    auto village = PlayerVillage();
    if (!village || !member) return false;
    const auto members = village->VillageMembers();
    return std::find(members.begin(), members.end(), member) != members.end();
}

}  // namespace

void UISelectedBuilding::Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

::UIConfirmMenu* UISelectedBuilding::UIConfirmMenu() const {
    // When a manager exists its answer is final, even if null; the singleton is asked only without
    // a manager.
    if (UIVillageManager* menus = Menus()) return menus->UIConfirmMenu();
    return ::UIConfirmMenu::InstanceExists() ? &::UIConfirmMenu::Instance() : nullptr;
}

void UISelectedBuilding::UpdateMenuName(const Member& member) {
    if (!member) {
        gameObject().SetActive(false);
        return;
    }
    if (UIVillageManager* menus = Menus()) menus->ActivateMenu(&gameObject());
    else gameObject().SetActive(true);
    SetNamings(member);
    auto squad = std::dynamic_pointer_cast<Squad>(member);
    auto building = std::dynamic_pointer_cast<Building>(member);
    // One menu serves both kinds, so each branch hides the buttons of the other; otherwise those
    // of the previously selected member would stay visible.
    if (squad) {
        Show(_upgradeButton, false);
        Show(_cancelButton, false);
        SetSquadUpgrade(squad);
    } else if (building) {
        // Upgrade and cancel exclude each other: the first needs a building that is not upgrading,
        // the second one that is and that also allows cancelling.
        Show(_upgradeButton, CanBuildingUpgrade(member) && !building->Upgrading());
        Show(_cancelButton, building->Upgrading() && building->CanCancelUpgrade());
        Show(_upgradeUnit, false);
        Show(_cutUnit, false);
    }
    const bool temple = static_cast<bool>(std::dynamic_pointer_cast<Temple>(member));
    // The temple has an info button of its own, so the building one is left out for it as well as
    // for squads.
    Show(_infoBuildingButton, !squad && !temple);
    Show(_templeInfoButton, temple);
    Show(_infoUnitButton, static_cast<bool>(squad));
    Show(_giantButton, temple);
    Show(_collectButton, Collectable(member));
    Show(_toStorageButton, CanMoveToStorage(member));
    // CanCompleteNow does more than answer: for an upgrading building it also writes the price and
    // rewires the button, so it must run on each refresh.
    Show(_completeNowButton, CanCompleteNow(member));
}

void UISelectedBuilding::SetNamings(const Member& member) {
    if (auto building = std::dynamic_pointer_cast<Building>(member)) {
        const int level = building->Level();
        const std::string& name = BuildingTypeExtensions::GetConfig(building->BuildingType(), level).name;
        // A negative level marks a building still under construction; level 0 reads "Lvl 1".
        if (_buildingName)
            _buildingName->SetText(name + " (" + (level < 0 ? std::string("Under construction") : "Lvl " + std::to_string(level + 1)) + ")");
        if (_toStorageButtonText) _toStorageButtonText->SetText("Move to storage");
    } else if (auto squad = std::dynamic_pointer_cast<Squad>(member)) {
        const auto config = Configs::Instance().GetUnitOrTitan(squad->UnitType(), squad->Level());
        // Without a config record the name is emptied, so that of the previous member does not
        // remain.
        if (_buildingName) _buildingName->SetText(config ? config->GetName() : std::string());
        if (_toStorageButtonText) _toStorageButtonText->SetText("Move to barracks");
    }
}

bool UISelectedBuilding::CanBuildingUpgrade(const Member& member) const {
    auto building = std::dynamic_pointer_cast<Building>(member);
    // False at the top level, and also for a squad, where the cast gives null.
    return building && building->Level() != BuildingTypeExtensions::GetConfig(building->BuildingType(), building->Level()).maxLevel;
}

bool UISelectedBuilding::Collectable(const Member& member) const {
    auto building = std::dynamic_pointer_cast<Building>(member);
    // The answer depends on the building's model: without one, or without a BuildingProcessing on
    // it, there is nothing to collect.
    engine::GameObject* model = building ? building->Visualization() : nullptr;
    return model && model->GetComponent<BuildingProcessing>();
}

bool UISelectedBuilding::CanMoveToStorage(const Member& member) const { return static_cast<bool>(std::dynamic_pointer_cast<Squad>(member)); }

void UISelectedBuilding::SetSquadUpgrade(const std::shared_ptr<Squad>& squad) {
    const int level = squad->Level();
    const int cost = UpgradeCards(level);
    // Holding exactly the cost is enough. Without a card collection the upgrade counts as
    // unaffordable.
    const bool greyed = !_cardCollection || _cardCollection->GetCount(squad->UnitType()) < cost;
    // Level 9 is the last: the button shows for levels below 9, and UpgradeSquad repeats the
    // limit.
    Show(_upgradeUnit, level < 9);
    if (_upgradeUnit) {
        // A null material takes the grey off again when an earlier refresh had put it on.
        const auto material = greyed ? _grayscaleMat : nullptr;
        ComponentExtensions::SetActionsInChildren<engine::Image>(*_upgradeUnit, [&material](engine::Image& image) { image.material = material; });
        _upgradeUnit->SetInteractable(!greyed);
    }
    Show(_cutUnit, true);
    if (_upgradeButtonText) _upgradeButtonText->SetText(std::to_string(cost) + " cards");
    if (_cutButtonText) _cutButtonText->SetText(std::to_string(CutCards(level)) + " cards");
    if (_upgradeUnit) {
        // This runs on each refresh, so old handlers are removed first; otherwise one tap would
        // also act on squads shown before.
        _upgradeUnit->onClick.RemoveAllListeners();
        _upgradeUnit->onClick.AddListener(*this, [this, squad] { UpgradeSquad(squad); });
    }
    if (_cutUnit) {
        _cutUnit->onClick.RemoveAllListeners();
        _cutUnit->onClick.AddListener(*this, [this, squad] {
            ::UIConfirmMenu* confirm = UIConfirmMenu();
            if (!confirm) return;
            // The dialog's actions run later, so they hold references that are tested at that
            // moment instead of bare pointers. The captured squad is kept alive by its shared
            // pointer.
            engine::Ref<UISelectedBuilding> self(*this);
            engine::Ref<::UIConfirmMenu> dialog(*confirm);
            confirm->SetText("Disassemble unit?", "It's used in the village");
            // The first action just closes the dialog; the second disassembles the squad and then
            // closes it.
            confirm->SetActions(
                [dialog] {
                    if (dialog) dialog->gameObject().SetActive(false);
                },
                [self, dialog, squad] {
                    if (self) self->CutSquad(squad);
                    if (dialog) dialog->gameObject().SetActive(false);
                });
            confirm->gameObject().SetActive(true);
        });
    }
}

void UISelectedBuilding::UpgradeSquad(const std::shared_ptr<Squad>& squad) {
    const int level = squad->Level();
    // The conditions are tested again at the tap, because they may have changed since the button
    // was drawn.
    if (level >= 9 || !_cardCollection || !InVillage(squad)) return;
    // Payment comes first: if the cards cannot be removed, the level stays as it is and no event
    // is sent.
    if (!_cardCollection->RemoveCard(squad->UnitType(), UpgradeCards(level))) return;
    // Sent before SetLevel and with the old level, so going from 3 to 4 is reported as 3.
    Analytics::Analytic::FireEvent(Analytics::Events::Units::UpgradeUnitsEvent(squad->UnitType(), level));
    squad->SetLevel(level + 1);
    if (UIVillageManager* menus = Menus()) menus->UpdateArrows();
    // Redraws the name, the cost and the greyed state for the new level.
    UpdateMenuName(squad);
}

void UISelectedBuilding::CutSquad(const std::shared_ptr<Squad>& squad) {
    auto village = PlayerVillage();
    if (!_cardCollection || !village || !InVillage(squad)) return;
    const int level = squad->Level();
    Analytics::Analytic::FireEvent(Analytics::Events::Units::DisassembleUnitsEvent(squad->UnitType(), level));
    // The cards are written before the village: a crash in between keeps both, never neither.
    _cardCollection->AddCard(squad->UnitType(), CutCards(level));
    village->RemoveMember(squad);
    // The squad is gone from the village, and a null member hides the menu.
    UpdateMenuName(nullptr);
}

bool UISelectedBuilding::CanCompleteNow(const Member& member) {
    if (std::dynamic_pointer_cast<Squad>(member)) return false;
    auto building = std::dynamic_pointer_cast<Building>(member);
    if (!building || !building->Upgrading()) return false;
    if (_completeNowCost) _completeNowCost->SetText(std::to_string(building->GemsUpgradeCost()));
    if (_completeNow) {
        engine::Button* button = _completeNow.Get();
        // Each refresh replaces the handler, so the button finishes the building now shown and not
        // an earlier one.
        button->onClick.RemoveAllListeners();
        engine::Ref<engine::Button> finish(*button);
        button->onClick.AddListener(*this, [building, finish] {
            auto profile = PlayerData::Registered();
            // The cost is asked for again at the tap, so what counts is the value of that moment
            // and not the one on the label.
            const int price = building->GemsUpgradeCost();
            UIVillageManager* menus = Menus();
            if (profile && menus) {
                const int gems = profile->Gems().Value();
                // With 30 gems and a price of 50, the exchange window is given the missing 20.
                // Having exactly the price goes on to completion.
                if (gems < price) {
                    if (IExchangeResource* exchange = menus->UIExchangeResource())
                        exchange->SetDescription(ResourceType::Gems, price - gems, nullptr, std::nullopt);
                } else {
                    menus->CompleteNowUpgrade(building);
                }
            }
            // Single use until the menu is refreshed.
            if (finish) finish->onClick.RemoveAllListeners();
        });
    }
    return true;
}

void UISelectedBuilding::SetLandingMode(bool landing) {
    engine::Vector3 position = transform().position();
    // A negative value means the normal height is not recorded yet. The first call takes it from
    // the current position, so that call must come while the menu stands in its normal place.
    if (_standardYPosition < 0.0f) _standardYPosition = position.y;
    // With a normal height of 120 and a landing place at 300, landing moves the menu to 300 and
    // leaving returns it to 120. Without a landing place it stays at the normal height.
    position.y = landing && _landingModePlace ? _landingModePlace->position().y : _standardYPosition;
    position.z = 0.0f;
    transform().SetPosition(position);
}
