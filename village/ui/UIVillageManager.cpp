/*
 * Switches the village menus and keeps the selected member, its arrows and the confirm dialogs in
 * step. A selection arrives from the village controller in SetLastSelectedVillageMember, which
 * stores the member; the button handlers read it back later and cast it to the kind they need.
 * Panels open through ActivateMenu, which turns the other managed menus off. Cancelling for a
 * refund and completing for Gems both ask through ShowConfirm and test the state again at the yes,
 * since the upgrade timer keeps running behind the dialog.
 */
#include "village/ui/UIVillageManager.h"

#include <stdexcept>

#include "analytics/PlayTimeManager.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "fmt/format.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/BuildingConfig.h"
#include "foundation/config/BuildingTypeExtensions.h"
#include "foundation/profile/PlayerData.h"
#include "ui/UIConfirmMenu.h"
#include "village/BuilderController.h"
#include "village/Building.h"
#include "village/ResourceCollection.h"
#include "village/Squad.h"
#include "village/StoreController.h"
#include "village/Temple.h"
#include "village/VillageController.h"
#include "village/VillageUpgrades.h"
#include "village/ui/UIBuildingInfo.h"
#include "village/ui/UISelectedBuilding.h"
#include "village/ui/UIUnitInfo.h"
#include "village/ui/UIUpgradeBuilding.h"

namespace UI::UIVillage {
namespace {

// An unset component gives an empty reference, so the menu list may have gaps, which the loops
// over it skip.
template <class T>
engine::Ref<engine::GameObject> ObjectOf(const engine::Ref<T>& component) {
    if (!component) return {};
    return engine::Ref<engine::GameObject>(component->gameObject());
}

// Null while no upgrade asset is registered. StillUpgrading returns false in that case, so code
// behind that test can use the result directly.
std::shared_ptr<VillageUpgrades> Upgrades() {
    return Scriptables::Has<VillageUpgrades>() ? Scriptables::GetScriptable<VillageUpgrades>() : nullptr;
}

// Still worth acting on at the yes: the very member upgrading in the village.
bool StillUpgrading(const std::shared_ptr<UpgradeableBuilding>& member) {
    auto upgrades = Upgrades();
    return member && upgrades && member->Upgrading() && upgrades->InVillage(member.get());
}

}  // namespace

void UIVillageManager::Start() {
    if (_buildingGrid) _buildingGrid->SetActive(false);
    FillMenus();
    if (_villageController) {
        // The order matters: CheckArrows is added first so that missing arrows exist before the
        // second handler puts them on the new member. This relies on handlers running in the order
        // they were added.
        _villageController->OnBuildingSelected.Add(*this, [this](const Member&) { CheckArrows(); });
        _villageController->OnBuildingSelected.Add(*this, [this](const Member& member) { SetLastSelectedVillageMember(member); });
    }
    CheckArrows();
    if (Analytics::PlayTimeManager::InstanceExists()) Analytics::PlayTimeManager::Instance().SetSpotType(Analytics::SpotType::Village);
}

// A menu left out of this list is neither switched off by ActivateMenu nor counted by
// AllIsInactive.
void UIVillageManager::FillMenus() {
    _menus = {ObjectOf(_uiUpgradeBuilding), ObjectOf(_builderController), ObjectOf(_storeController), _casernController,
              ObjectOf(_uiSelectedBuilding), ObjectOf(_buildingInfo), ObjectOf(_unitInfo), _unitTypeCollection,
              ObjectOf(_uiConfirmMenu), ObjectOf(_exchangeResourceMenu), _progressVisualizer, _changePlayerName,
              ObjectOf(_giantInfo), ObjectOf(_templeInfo)};
}

::UIConfirmMenu* UIVillageManager::UIConfirmMenu() const {
    if (_uiConfirmMenu) return _uiConfirmMenu.Get();
    return ::UIConfirmMenu::InstanceExists() ? &::UIConfirmMenu::Instance() : nullptr;
}

void UIVillageManager::ActivateMenu(engine::GameObject* menu) {
    // A panel may ask to be opened before Start has run, so the list is filled on demand.
    if (_menus.empty()) FillMenus();
    const engine::GameObject* selectedMenu = _uiSelectedBuilding ? &_uiSelectedBuilding->gameObject() : nullptr;
    // The grid goes with the selected-member menu alone. Testing menu first matters: with no such
    // menu assigned, selectedMenu is null too, and closing everything would otherwise count as a
    // match and show the grid.
    if (_buildingGrid) _buildingGrid->SetActive(menu && menu == selectedMenu);
    // Null, or an object that is not in the list, matches no entry and so closes all the managed
    // menus.
    for (auto& managed : _menus)
        if (managed) managed->SetActive(managed.Get() == menu);
}

void UIVillageManager::CloseMenu() {
    ActivateMenu(nullptr);
    HideCurrentArrows();
    if (_villageController) _villageController->ClearSelectedMember();
}

bool UIVillageManager::AllIsInactive() const {
    // Activity is judged in the hierarchy, so a menu that is on under a parent that is off counts
    // as inactive.
    for (const auto& managed : _menus)
        if (managed && managed->activeInHierarchy()) return false;
    return true;
}

void UIVillageManager::SetActiveExchangeResourceMenu(bool active) {
    if (_exchangeResourceMenu) _exchangeResourceMenu->gameObject().SetActive(active);
}

void UIVillageManager::SetLastSelectedVillageMember(const Member& member) {
    if (_uiSelectedBuilding) _uiSelectedBuilding->UpdateMenuName(member);
    // Must come before SetArrows, which may point _currentArrows at the other set: going from a
    // wall to another building, the wall arrows would otherwise stay visible.
    if (member != _lastSelectedMember) HideCurrentArrows();
    _lastSelectedMember = member;
    SetArrows(member);
    if (!member) {
        if (_buildingInfo) _buildingInfo->UpdateInfoInMenu(nullptr);
        if (_templeInfo) _templeInfo->UpdateInfoInMenu(nullptr);
        if (_buildingGrid) _buildingGrid->SetActive(false);
        HideCurrentArrows();
    }
}

void UIVillageManager::HideCurrentArrows() {
    if (_currentArrows) _currentArrows->SetActive(false);
}

void UIVillageManager::SetArrows(const Member& member) {
    engine::GameObject* model = member ? member->Visualization() : nullptr;
    if (!model) {
        HideCurrentArrows();
        return;
    }
    auto building = std::dynamic_pointer_cast<Building>(member);
    // A member that is not a building, such as a squad, makes the cast null and gets the building
    // arrows; walls alone use their own set.
    _currentArrows = building && building->BuildingType() == BuildingType::Wall ? _wallArrows : _buildingArrows;
    engine::GameObject* arrows = _currentArrows.Get();
    if (!arrows) return;
    // As a child of the model the arrows follow it. The local position is cleared because they may
    // come from another member, and the rotation is then matched to the model's.
    arrows->transform().SetParent(&model->transform(), false);
    arrows->transform().SetLocalPosition(engine::Vector3());
    arrows->transform().SetRotation(model->transform().rotation());
    arrows->SetActive(true);
}

// Makes a set of arrows only where the reference is empty and a template is given, so calling it
// at each selection adds no duplicates. A new set stays hidden until SetArrows places it.
void UIVillageManager::CheckArrows() {
    const auto remake = [](engine::Ref<engine::GameObject>& arrows, const engine::Template& from) {
        if (arrows || !from) return;
        engine::GameObject& made = engine::Instantiate(from);
        made.SetActive(false);
        arrows = made;
    };
    remake(_buildingArrows, _buildingArrowsTemplate);
    remake(_wallArrows, _wallArrowsTemplate);
}

void UIVillageManager::UpdateArrows() {
    CheckArrows();
    SetArrows(_lastSelectedMember);
}

// The first action closes the menus, the second is the caller's. Both run after this method has
// returned, hence the Ref that is tested before use. With no confirm menu available nothing
// happens, and onConfirm is not run.
void UIVillageManager::ShowConfirm(const std::string& text, std::function<void()> onConfirm) {
    ::UIConfirmMenu* confirm = UIConfirmMenu();
    if (!confirm) return;
    engine::Ref<UIVillageManager> self(*this);
    confirm->SetText("Confirm", text);
    confirm->SetActions(
        [self] {
            if (self) self->CloseMenu();
        },
        std::move(onConfirm));
    confirm->gameObject().SetActive(true);
}

void UIVillageManager::CancelUpgrade() {
    auto building = std::dynamic_pointer_cast<Building>(_lastSelectedMember);
    if (!building) return;
    // Half the price of the level being built, one above the current, in whole numbers: a cost of
    // 25 gives back 12. It is worked out before the question, so the amount paid is the one the
    // text named.
    const int refund = BuildingTypeExtensions::GetConfig(building->BuildingType(), building->Level() + 1).upgradeCost / 2;
    engine::Ref<UIVillageManager> self(*this);
    ShowConfirm(fmt::format("Are you sure you want to cancel building? You will only get {0} boards, it's half of the cost!", refund),
                [self, building, refund] {
                    // A timer that finished while the dialog was open leaves nothing to cancel.
                    if (StillUpgrading(building)) {
                        Upgrades()->CancelUpgrade(building);
                        if (auto profile = PlayerData::Registered()) profile->Boards().SetValue(profile->Boards().Value() + refund);
                    }
                    if (self) self->CloseMenu();
                });
}

void UIVillageManager::CompleteNowUpgrade(const std::shared_ptr<UpgradeableBuilding>& upgradeable) {
    auto profile = PlayerData::Registered();
    if (!upgradeable || !profile) return;
    const int price = upgradeable->GemsUpgradeCost();
    // The balance is tested twice: here, so that a player who cannot pay is not asked, and again
    // at the yes, because Gems may have been spent in between. The captured price stays the one
    // shown, even if the cost has changed by then.
    if (profile->Gems().Value() < price) return;
    engine::Ref<UIVillageManager> self(*this);
    ShowConfirm(fmt::format("Do you want do spend {0} crystals to complete building now?", price), [self, upgradeable, price] {
        auto player = PlayerData::Registered();
        if (StillUpgrading(upgradeable) && player && player->Gems().Value() >= price) {
            Upgrades()->ForceFinishUpgrade(upgradeable);
            player->Gems().SetValue(player->Gems().Value() - price);
        }
        if (self) self->CloseMenu();
    });
}

// Unlike CancelUpgrade this asks nothing and returns no Boards, and it throws when the selection
// is not a building. The menus close even if the upgrade has already ended.
void UIVillageManager::StopSelectedBuildingUpgrade() {
    auto building = std::dynamic_pointer_cast<Building>(_lastSelectedMember);
    if (!building) throw std::invalid_argument("The last selected village member is not a building");
    if (StillUpgrading(building)) Upgrades()->CancelUpgrade(building);
    CloseMenu();
}

void UIVillageManager::CollectResourceButton() {
    auto building = std::dynamic_pointer_cast<Building>(_lastSelectedMember);
    if (!building) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    ResourceCollection::Collect(*building, engine::Vector2(pointer.x, pointer.y));
}

void UIVillageManager::SetActiveBuildingInfo() {
    // A temple has its own panel, so it is tried before the general building case. For any other
    // selection that is not a building the cast below hands the panel a null.
    if (auto temple = std::dynamic_pointer_cast<Temple>(_lastSelectedMember)) {
        if (_templeInfo) _templeInfo->UpdateInfoInMenu(temple);
        return;
    }
    if (_buildingInfo) _buildingInfo->UpdateInfoInMenu(std::dynamic_pointer_cast<Building>(_lastSelectedMember));
}

void UIVillageManager::SetActiveUnitInfo() {
    auto squad = std::dynamic_pointer_cast<Squad>(_lastSelectedMember);
    if (squad && _unitInfo) _unitInfo->UpdateInfoInMenu(UnitAndLevel(squad->UnitType(), squad->Level()));
}

// Needs no selection: type and level index are fixed, and the second info panel is used.
void UIVillageManager::ShowGiantInfo() {
    if (_giantInfo) _giantInfo->UpdateInfoInMenu(UnitAndLevel(UnitType::FireTitan, 0));
}

void UIVillageManager::SetActiveBuildingUpgrade() {
    auto building = std::dynamic_pointer_cast<Building>(_lastSelectedMember);
    if (building && _uiUpgradeBuilding) _uiUpgradeBuilding->UpdateInfoInMenu(building);
}

// Switched off directly, not through ActivateMenu, so the other menus and the grid stay as they
// are.
void UIVillageManager::CloseBuildingInfoMenu() {
    if (_buildingInfo) _buildingInfo->gameObject().SetActive(false);
    if (_templeInfo) _templeInfo->gameObject().SetActive(false);
}

void UIVillageManager::ShowSelectedMemberMenu() {
    if (_uiSelectedBuilding) ActivateMenu(&_uiSelectedBuilding->gameObject());
}

// The two directions differ: false hides the lower buttons and also closes the store, casern and
// builder menus, while true brings back the buttons alone and leaves those menus as they are.
void UIVillageManager::SetCasernOverlappingUIActive(bool active) {
    if (_lowerButtons) _lowerButtons->SetActive(active);
    if (active) return;
    if (_storeController) _storeController->gameObject().SetActive(false);
    if (_casernController) _casernController->SetActive(false);
    if (_builderController) _builderController->gameObject().SetActive(false);
}

}  // namespace UI::UIVillage
