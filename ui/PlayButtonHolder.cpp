/*
 * Decides what the play button does and rebinds it as the player's state changes. OnEnable listens
 * to level updates and shelf saves, then LockButton chooses an action, stores it in bound_ and
 * sets the button's colour and listener. A click runs whatever bound_ holds: one of two tips, or
 * the way into battle.
 */
#include "ui/PlayButtonHolder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/army/IShipShelves.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/loading/SceneLoader.h"
#include "foundation/profile/PlayerData.h"
#include "ui/Tip.h"

namespace {
constexpr engine::Color kLocked{0.75f, 0.75f, 0.75f, 1.0f};
constexpr engine::Color kOpen{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void PlayButtonHolder::OnEnable() {
    // Clearing first keeps a repeated enabling from leaving two sets of listeners.
    Unsubscribe();
    profile_ = PlayerData::Registered();
    if (profile_) levelToken_ = profile_->Level().OnValueUpdate.Add(*this, [this](int level) { LockButton(level); });
    shelves_ = _shipStorage;
    if (auto* shelves = dynamic_cast<IShipShelves*>(shelves_.Get())) saveToken_ = shelves->OnSave().Add(*this, [this] { LockButton(); });
    LockButton();
}

void PlayButtonHolder::OnDisable() { Unsubscribe(); }

// Tokens are removed from the sources remembered in OnEnable, even if another profile or storage
// has since taken their place.
void PlayButtonHolder::Unsubscribe() {
    if (profile_ && levelToken_) profile_->Level().OnValueUpdate.Remove(*levelToken_);
    if (auto* shelves = dynamic_cast<IShipShelves*>(shelves_.Get()); shelves && saveToken_) shelves->OnSave().Remove(*saveToken_);
    levelToken_.reset();
    saveToken_.reset();
    profile_.reset();
    shelves_.Reset();
}

void PlayButtonHolder::LockButton() {
    auto profile = profile_ ? profile_ : PlayerData::Registered();
    const int level = profile && profile->Level().HasValue() ? profile->Level().Value() : 0;
    // Only usual battles are locked by level. Without a profile or a level value the level counts
    // as 0.
    const bool levelLock = level < UnlockLevel && _battleStartType == BattleStartType::UsualBattle;
    auto* shelves = dynamic_cast<IShipShelves*>(_shipStorage.Get());
    const bool empty = !shelves || shelves->GetUnitAndLevels().empty();

    // The level lock wins over empty shelves, so a player facing both sees the level tip. Missing
    // shelves count as empty.
    bound_ = levelLock ? Action::LevelTip : empty ? Action::UnitsTip : Action::LoadBattleScene;
    engine::Button* button = _button.Get();
    if (!button) return;
    // LockButton runs many times, and without this each run would add another listener. It also
    // drops listeners added elsewhere.
    button->onClick.RemoveAllListeners();
    // A locked button is only greyed, as it must still take the tap that opens a tip.
    if (auto* image = button->GetComponent<engine::Image>()) image->SetColor(bound_ == Action::LoadBattleScene ? kOpen : kLocked);
    button->onClick.AddListener(*this, [this] {
        switch (bound_) {
            case Action::LevelTip: LevelTip(); break;
            case Action::UnitsTip: UnitsTip(); break;
            case Action::LoadBattleScene: LoadBattleScene(); break;
            case Action::None: break;
        }
    });
}

void PlayButtonHolder::LevelTip() {
    if (Tip* tip = _levelTip.Get()) tip->gameObject().SetActive(true);
}

void PlayButtonHolder::UnitsTip() {
    if (Tip* tip = _tip.Get()) tip->gameObject().SetActive(true);
}

void PlayButtonHolder::LoadBattleScene() {
    if (_battleStartType == BattleStartType::CampaignBattle) {
        if (engine::GameObject* campaign = _campaignScreen.Get()) campaign->SetActive(true);
        // The campaign path only opens its screen and leaves the saved game and reward types
        // untouched.
        return;
    }
    // Both types are saved before the scene load is requested.
    GameStartType::SetSavedGameType(GameType::Usual);
    GameStartType::SetSavedRewardType(RewardType::Usual);
    Quenth::SceneLoader::Instance().LoadScene(OpponentSearchScene);
}
