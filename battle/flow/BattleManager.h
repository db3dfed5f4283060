#pragma once
// Carries one battle from the ready scene to the result panel: starts it once (level analytics
// and counters), asks the result rule after every removal of a battle entity and at time-up,
// and ends it once, in a fixed order: campaign progress, the reward kept for payment, the end
// events, the units stopped, music, analytics, and 1 s of real time later the HUD's result.
#include <optional>
#include <string>

#include "analytics/SpotType.h"
#include "battle/flow/BattleResult.h"
#include "battle/units/BattleHooks.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/core/Singleton.h"
#include "foundation/events/CleanAction.h"

class BattleTimer;

class BattleManager : public Quenth::Singleton<BattleManager>, public IBattleLifecycle {
public:
    static constexpr const char* ClassName = "BattleManager";
    static constexpr const char* LvlNumberKey = "lvlNumber";
    static constexpr const char* LvlCountKey = "lvlCount";

    // The level record of this battle, filled at its start and reused at its end.
    struct AppMetricaData {
        int lvlNumber = 0;
        std::string lvlName;
        int lvlCount = 0;
        bool lvlRandom = false;
        std::string levelType;
        // On the engine's real-time line (seconds), so nothing here reads the wall clock.
        double startTime = 0.0;
    };

    engine::Ref<::BattleTimer> _battleTimer;
    const float battleResultsShowDelay = 1.0f;

    // The units' end signals (one event each for the whole battle layer).
    static SmartValues::CleanAction<>& OnGameEnd() { return BattleHooks::OnGameEnd(); }
    static SmartValues::CleanAction<Side>& OnGameEndResult() { return BattleHooks::OnGameEndResult(); }

    void StartBattle();
    void CheckForResult();
    // Once a battle: a second end (a give-up after the result, a result after a give-up) is
    // ignored with a warning.
    void EndGame(BattleResult battleResult, bool leave);
    // A battle with nothing to deploy is not fought: no start, no result, home after this frame.
    void LeaveUnfought();

    bool GameOver() const override { return gameOver_; }
    bool BattleStarted() const override { return battleStarted_; }
    ::BattleTimer* BattleTimer() const { return _battleTimer.Get(); }
    Analytics::SpotType BattleType() const;
    const AppMetricaData& LevelRecord() const { return _appMetricaData; }
    // The result the battle ended with; none before the end.
    const std::optional<BattleResult>& LastResult() const { return result_; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine ShowResultsAfterDelay(BattleResult result);
    engine::Routine LeaveAfterFirstFrame();

    bool gameOver_ = false;
    bool battleStarted_ = false;
    bool leaving_ = false;
    std::optional<BattleResult> result_;
    AppMetricaData _appMetricaData;
};
