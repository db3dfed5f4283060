#pragma once
// The battle HUD: the countdown, the button that leaves before the battle and gives up after it
// starts, the button that skips to another base before the start, the speed button, and the two
// result panels. At the end it shows the right panel and then pays the kept reward, so the
// panel's rating line shows the rating before the change.
#include <string>

#include "battle/flow/BattleResult.h"
#include "battle/flow/WinPanel.h"
#include "engine/core/Object.h"
#include "foundation/core/Singleton.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class UIConfirmMenu;

namespace Quenth {

class SceneLoader;

class UIManager : public Singleton<UIManager> {
public:
    static constexpr const char* ClassName = "UIManager";

    engine::Ref<engine::GameObject> _timerPanel;
    engine::Ref<engine::Text> _battleTimerText;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<engine::Button> _nextBaseButton;
    engine::Ref<engine::GameObject> _timeScaleButton;
    engine::Ref<WinPanel> _winPanel;
    engine::Ref<WinPanel> _losePanel;
    engine::Ref<SceneLoader> _sceneLoader;

    void UpdateBattleTimerText(int seconds);
    void SetTimerPanelVisible(bool visible);
    void ShowBattleResults(BattleResult battleResult);
    void DisableRefreshButton();
    void DisableCancelButton();
    // Asks whether to leave for the home scene; nothing calls it.
    void AskExitToMainMenu();
    ::UIConfirmMenu& UIConfirmMenu() const;

    // "mm:ss" of a duration in seconds, minutes within the hour: 90 gives "01:30".
    static std::string FormatTimer(int seconds);

protected:
    void Awake() override;

private:
    void OnBattleStarted();
    void AskGiveUp();
    void Load(const std::string& scene);
};

}  // namespace Quenth
