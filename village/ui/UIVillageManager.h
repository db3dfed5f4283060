#pragma once
// The village screen's menu switchboard: keeps one of its fourteen menus open at a time, follows
// the village controller's selection with the selected-member menu and the selection arrows, and
// carries the two money flows of a running upgrade (cancel for half its price back, finish at
// once for Gems). Other screens open their menus through ActivateMenu.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Template.h"
#include "foundation/core/Singleton.h"
#include "foundation/input/IExchangeResource.h"
#include "foundation/input/IMenuSwitchboard.h"
#include "ui/ShelvesTip.h"

class BuilderController;
class IVillageMember;
class ShipInfo;
class StoreController;
class UIConfirmMenu;
class UISelectedBuilding;
class UpgradeableBuilding;
class VillageController;

namespace UI::UIVillage {

class UIBuildingInfo;
class UIUnitInfo;
class UIUpgradeBuilding;

class UIVillageManager : public Quenth::Singleton<UIVillageManager>, public Quenth::IMenuSwitchboard, public IBuildingUpgradeMenu {
public:
    static constexpr const char* ClassName = "UIVillageManager";
    using Member = std::shared_ptr<IVillageMember>;

    // The menus. The barracks list, the unit-type collection, the level track and the name
    // dialog belong to other screens; here they are their scene objects.
    engine::Ref<UIUpgradeBuilding> _uiUpgradeBuilding;
    engine::Ref<BuilderController> _builderController;
    engine::Ref<StoreController> _storeController;
    engine::Ref<engine::GameObject> _casernController;
    engine::Ref<::UISelectedBuilding> _uiSelectedBuilding;
    engine::Ref<UIBuildingInfo> _buildingInfo;
    engine::Ref<UIUnitInfo> _unitInfo;
    engine::Ref<engine::GameObject> _unitTypeCollection;
    engine::Ref<::UIConfirmMenu> _uiConfirmMenu;
    engine::Ref<engine::Component> _exchangeResourceMenu;  // implements IExchangeResource
    engine::Ref<engine::GameObject> _progressVisualizer;
    engine::Ref<engine::GameObject> _changePlayerName;
    engine::Ref<UIUnitInfo> _giantInfo;
    engine::Ref<UIBuildingInfo> _templeInfo;

    engine::Ref<::VillageController> _villageController;
    engine::Ref<::ShipInfo> _shipInfo;
    engine::Ref<engine::GameObject> _buildingGrid;
    engine::Ref<engine::GameObject> _lowerButtons;
    engine::Template _buildingArrowsTemplate;
    engine::Template _wallArrowsTemplate;

    // Shows exactly this managed menu and hides the others; none closes them all. Anything
    // else closes every managed menu and is itself left alone.
    void ActivateMenu(engine::GameObject* menu);
    void CloseMenu() override;
    bool AllIsInactive() const override;
    void SetActiveExchangeResourceMenu(bool active) override;

    void SetLastSelectedVillageMember(const Member& member);
    void SetSelectedUpgradeBuilding(const Member& member) { SetLastSelectedVillageMember(member); }
    void SetArrows(const Member& member);
    void CheckArrows();
    void UpdateArrows();

    // Confirmed with the refund; acts only while the member is in the village and upgrading.
    void CancelUpgrade();
    // Confirmed with the price taken now; the yes needs the member still upgrading in the
    // village and the Gems still there.
    void CompleteNowUpgrade(const std::shared_ptr<UpgradeableBuilding>& upgradeable);
    // No refund. Throws std::invalid_argument when the last selected member is not a building.
    void StopSelectedBuildingUpgrade();
    // The last selected producer pays what it holds; nothing for none or a non-producer.
    void CollectResourceButton();

    void SetActiveBuildingInfo();
    void SetActiveUnitInfo();
    void ShowGiantInfo();
    void SetActiveBuildingUpgrade() override;
    void CloseBuildingInfoMenu();
    // The selected member's menu again, as it was last set.
    void ShowSelectedMemberMenu();
    void SetCasernOverlappingUIActive(bool active);

    const Member& LastSelectedMember() const { return _lastSelectedMember; }
    ::UIConfirmMenu* UIConfirmMenu() const;
    IExchangeResource* UIExchangeResource() const { return dynamic_cast<IExchangeResource*>(_exchangeResourceMenu.Get()); }
    ::UISelectedBuilding* UISelectedBuilding() const { return _uiSelectedBuilding.Get(); }
    ::ShipInfo* ShipInfo() const { return _shipInfo.Get(); }
    engine::GameObject* BuildingGrid() const { return _buildingGrid.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& Menus() const { return _menus; }
    engine::GameObject* BuildingArrows() const { return _buildingArrows.Get(); }
    engine::GameObject* WallArrows() const { return _wallArrows.Get(); }

protected:
    void Start() override;

private:
    void FillMenus();
    void ShowConfirm(const std::string& text, std::function<void()> onConfirm);
    void HideCurrentArrows();

    std::vector<engine::Ref<engine::GameObject>> _menus;
    Member _lastSelectedMember;
    engine::Ref<engine::GameObject> _buildingArrows;
    engine::Ref<engine::GameObject> _wallArrows;
    engine::Ref<engine::GameObject> _currentArrows;
};

}  // namespace UI::UIVillage
