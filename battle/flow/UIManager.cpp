/*
 * Wires the HUD's buttons to the battle's events and shows its outcome. The cancel button changes
 * its meaning at the battle's start: until then it loads the home scene, afterwards it asks
 * whether to give up. Giving up only ends the game through the battle manager; showing the result,
 * reporting it and paying the reward happen in one separate step.
 */
#include "battle/flow/UIManager.h"

#include <fmt/format.h>

#include "analytics/Analytic.h"
#include "analytics/events/BattleEvents.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleTimer.h"
#include "battle/flow/Decks.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/loading/SceneLoader.h"
#include "foundation/profile/PendingReward.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "ui/UIConfirmMenu.h"

namespace Quenth {
namespace {

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void HideConfirmMenu() {
    if (::UIConfirmMenu::InstanceExists()) ::UIConfirmMenu::Instance().gameObject().SetActive(false);
}

}  // namespace

// A negative duration counts as 0. Hours are dropped: 3661 seconds is 61 minutes, 61 % 60 = 1, so
// the text is "01:01".
std::string UIManager::FormatTimer(int seconds) {
    if (seconds < 0) seconds = 0;
    return fmt::format("{:02}:{:02}", (seconds / 60) % 60, seconds % 60);
}

::UIConfirmMenu& UIManager::UIConfirmMenu() const { return ::UIConfirmMenu::Instance(); }

// The loader set on the component comes first; the shared one is the fallback.
void UIManager::Load(const std::string& scene) {
    if (_sceneLoader) _sceneLoader->LoadScene(scene);
    else SceneLoader::Instance().LoadScene(scene);
}

// In the creation step, before any start step: the battle can start inside the countdown's start.
void UIManager::Awake() {
    Singleton::Awake();
    // A duplicate must not go on, or its handlers would also answer the buttons and events.
    if (IsDuplicate()) return;
    if (_cancelButton) {
        _cancelButton->onClick.RemoveAllListeners();
        _cancelButton->onClick.AddListener(*this, [this] { Load("StartScene"); });
    }
    if (_nextBaseButton) {
        _nextBaseButton->onClick.RemoveAllListeners();
        _nextBaseButton->onClick.AddListener(*this, [this] { Load("SelectionEnemy"); });
    }
    // The handlers are not removed in this class, so they hold a checked reference and do nothing
    // once the HUD is gone.
    const engine::Ref<UIManager> self(this);
    // Any gun shot already takes away the skip to another base, even if the battle's start has not
    // been announced.
    Decks::OnAnyGunShot().Add([self] {
        if (self) self->DisableRefreshButton();
    });
    ::BattleTimer::OnBattleStarted().Add([self] {
        if (self) self->OnBattleStarted();
    });
    BattleManager::OnGameEnd().Add([self] {
        if (self) self->DisableCancelButton();
    });
    // A campaign battle offers no other base, and it can be left only once the tutorial is
    // completed.
    const bool campaign = GameStartType::SavedGameType() == GameType::Campaign;
    ShowButton(_nextBaseButton, !campaign);
    ShowButton(_cancelButton, !campaign || TutorialExecutor::TutorialCompletedPreference());
}

void UIManager::OnBattleStarted() {
    DisableRefreshButton();
    if (!_cancelButton) return;
    // The old listener has to go first, or one press would both load the home scene and open the
    // question.
    _cancelButton->onClick.RemoveAllListeners();
    _cancelButton->onClick.AddListener(*this, [this] { AskGiveUp(); });
}

// Confirming ends the battle as an enemy win with an empty reward.
void UIManager::AskGiveUp() {
    auto& menu = UIConfirmMenu();
    menu.SetText("Confirm", "Do you want to lose the battle?");
    menu.SetActions([] { HideConfirmMenu(); },
                    [] {
                        HideConfirmMenu();
                        // The question can stay open for a while, so the manager is looked up only
                        // at the answer and may be gone by then.
                        if (BattleManager::InstanceExists()) BattleManager::Instance().EndGame(BattleResult(ResourcePack(), Side::Enemy), true);
                    });
    menu.gameObject().SetActive(true);
}

void UIManager::AskExitToMainMenu() {
    auto& menu = UIConfirmMenu();
    menu.SetText("Confirm", "Do you want to exit to main menu?");
    menu.SetActions([] { HideConfirmMenu(); },
                    [self = engine::Ref<UIManager>(this)] {
                        HideConfirmMenu();
                        if (self) self->Load("StartScene");
                    });
    menu.gameObject().SetActive(true);
}

void UIManager::UpdateBattleTimerText(int seconds) {
    if (_battleTimerText) _battleTimerText->SetText(FormatTimer(seconds));
}

void UIManager::SetTimerPanelVisible(bool visible) {
    if (_timerPanel) _timerPanel->SetActive(visible);
}

void UIManager::DisableRefreshButton() { ShowButton(_nextBaseButton, false); }

void UIManager::DisableCancelButton() { ShowButton(_cancelButton, false); }

// A missing panel is skipped, but the event is still sent and the reward still paid.
void UIManager::ShowBattleResults(BattleResult battleResult) {
    const bool win = battleResult.winner == Side::Friend;
    if (WinPanel* panel = win ? _winPanel.Get() : _losePanel.Get()) panel->SetResourcesAndActivate(battleResult.reward);
    Analytics::Analytic::FireEvent(Analytics::Events::Battle::BattleResultEvent(win, battleResult.reward.elo));
    DisableRefreshButton();
    if (_timeScaleButton) _timeScaleButton->SetActive(false);
    // A question still open here could otherwise be answered after the battle has ended.
    HideConfirmMenu();
    DisableCancelButton();
    // The reward the end kept: paid once, currency by currency.
    if (const auto profile = PlayerData::Registered()) PendingReward::Pay(*profile);
}

}  // namespace Quenth
