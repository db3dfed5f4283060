#pragma once
// The context menu of the member selected in the village: its name and level and exactly the
// buttons that apply to it. For a squad it also upgrades the squad for cards or turns it back
// into cards.
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class CardCollectionController;
class IVillageMember;
class Squad;
class UIConfirmMenu;

namespace engine {
class Button;
class Material;
class Text;
class Transform;
}  // namespace engine

class UISelectedBuilding : public engine::Component {
public:
    using Member = std::shared_ptr<IVillageMember>;

    engine::Ref<engine::Text> _buildingName;
    engine::Ref<engine::Button> _upgradeButton, _cancelButton, _upgradeUnit, _cutUnit, _infoBuildingButton, _templeInfoButton,
        _infoUnitButton, _giantButton, _collectButton, _toStorageButton, _completeNowButton;
    engine::Ref<engine::Button> _completeNow;  // the clickable part of the complete-now button
    engine::Ref<engine::Text> _toStorageButtonText, _upgradeButtonText, _cutButtonText, _completeNowCost;
    engine::Ref<CardCollectionController> _cardCollection;
    std::shared_ptr<engine::Material> _grayscaleMat;
    engine::Ref<engine::Transform> _landingModePlace;

    // None hides the menu.
    void UpdateMenuName(const Member& member);
    void SetNamings(const Member& member);
    void SetSquadUpgrade(const std::shared_ptr<Squad>& squad);
    // Takes the cards first; without them nothing changes.
    void UpgradeSquad(const std::shared_ptr<Squad>& squad);
    // Only for a squad still in the village.
    void CutSquad(const std::shared_ptr<Squad>& squad);
    bool CanBuildingUpgrade(const Member& member) const;
    bool Collectable(const Member& member) const;
    bool CanMoveToStorage(const Member& member) const;
    bool CanCompleteNow(const Member& member);
    void SetLandingMode(bool landing);
    ::UIConfirmMenu* UIConfirmMenu() const;

    // Cards a squad at level index L costs to upgrade, and gives back when cut.
    static int UpgradeCards(int level) { return 1 << (level + 1); }
    static int CutCards(int level) { return UpgradeCards(level) - 1; }

private:
    static void Show(const engine::Ref<engine::Button>& button, bool shown);

    float _standardYPosition = -1.0f;
};
