#pragma once
// A start-battle button of the home scene: the usual raid opens the opponent search, the
// campaign kind opens the campaign screen. Locked (grey, and a tap says why) until the player
// may fight: a raid needs level index 4, both need a squad on a ship shelf.
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class PlayerData;
class Tip;

class PlayButtonHolder : public engine::Component {
public:
    enum class BattleStartType { UsualBattle = 0, CampaignBattle = 1 };
    enum class Action { None, LoadBattleScene, UnitsTip, LevelTip };
    static constexpr int UnlockLevel = 4;
    static constexpr const char* OpponentSearchScene = "SelectionEnemy";

    BattleStartType _battleStartType = BattleStartType::UsualBattle;
    // The scene's ship store (a component implementing IShipShelves).
    engine::Ref<engine::Component> _shipStorage;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _campaignScreen;
    engine::Ref<Tip> _tip;
    engine::Ref<Tip> _levelTip;

    void LockButton();
    void LockButton(int) { LockButton(); }
    void LoadBattleScene();
    void UnitsTip();
    void LevelTip();

    // What a tap does now.
    Action BoundAction() const { return bound_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unsubscribe();

    Action bound_ = Action::None;
    std::shared_ptr<PlayerData> profile_;
    engine::Ref<engine::Component> shelves_;
    std::optional<engine::EventToken> levelToken_, saveToken_;
};
