#pragma once
// The battle scene's two countdowns: the start countdown (outside the campaign), whose end starts
// the battle countdown, and the battle countdown, whose end is time-up. A shot, a ship card or a
// titan skill starts the battle countdown early; it starts at most once a battle.
#include <functional>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "foundation/events/CleanAction.h"

class BattleTimer : public engine::Component {
public:
    using TimerFinishDelegate = std::function<void()>;

    int battleStartSeconds = 5;
    int battleSeconds = 180;

    engine::RoutineHandle battleStartTimerRoutine;
    engine::RoutineHandle battleTimerRoutine;

    // Scene-scoped: the battle countdown started; it reached zero.
    static SmartValues::CleanAction<>& OnBattleStarted();
    static SmartValues::CleanAction<>& OnBattleTimeEnd();
    // The current battle's countdown has reached zero; cleared when each battle scene starts.
    static bool BattleTimeIsOver();
    static void SetBattleTimeIsOver(bool over);

    // Ends the start countdown and starts the battle countdown now, unless it runs already.
    void PrematureStartBattleTimer();
    // Shows seconds, seconds - 1, ... 0 on the HUD, one a scaled second, then calls finish.
    engine::Routine Timer(int seconds, TimerFinishDelegate finishDelegate);
    void OnTimerStartBattleEnd();
    void OnBattleTimerEnd();
    void StopTimer();
    void StopStartTimer();
    void StopAllTimers();

    bool BattleTimerStarted() const { return battleTimerStarted_; }
    // Seconds the running countdown shows (for the battle's digest).
    int SecondsLeft() const { return secondsLeft_; }

protected:
    void Start() override;

private:
    void StartBattleTimer();

    bool battleTimerStarted_ = false;
    bool startTimerRunning_ = false;
    int secondsLeft_ = 0;
    engine::EventToken gunShotToken_ = 0;
};
