/*
 * Runs the start and battle countdowns through one shared routine, Timer, which differs only in
 * its length and finish callback. Both the end of the start countdown and an early shot lead to
 * StartBattleTimer, and battleTimerStarted_ lets only the first of them through. A battle that is
 * already over starts no countdown from either path.
 */
#include "battle/flow/BattleTimer.h"

#include "analytics/Analytic.h"
#include "analytics/NonParametricEvent.h"
#include "battle/flow/Decks.h"
#include "battle/flow/UIManager.h"
#include "battle/units/BattleHooks.h"
#include "foundation/loading/GameStartType.h"

namespace {
// Lives outside the component and so outlasts it, which is why Start must clear it.
bool g_battleTimeIsOver = false;

void ShowSeconds(int seconds) {
    if (Quenth::UIManager::InstanceExists()) Quenth::UIManager::Instance().UpdateBattleTimerText(seconds);
}
}  // namespace

SmartValues::CleanAction<>& BattleTimer::OnBattleStarted() {
    static SmartValues::CleanAction<> event;
    return event;
}

SmartValues::CleanAction<>& BattleTimer::OnBattleTimeEnd() {
    static SmartValues::CleanAction<> event;
    return event;
}

bool BattleTimer::BattleTimeIsOver() { return g_battleTimeIsOver; }
void BattleTimer::SetBattleTimeIsOver(bool over) { g_battleTimeIsOver = over; }

void BattleTimer::Start() {
    SetBattleTimeIsOver(false);
    // Listeners first: a start countdown of 0 s ends inside its own start, in this frame.
    gunShotToken_ = Decks::OnAnyGunShot().Add([self = engine::Ref<BattleTimer>(this)] {
        if (self) self->PrematureStartBattleTimer();
    });
    OnBattleStarted().Add([] {
        Analytics::Analytic::FireEvent(Analytics::Events::NonParametricEvent("Battle start", Analytics::Events::EventType::Battle));
    });
    if (GameStartType::SavedGameType() != GameType::Campaign) {
        // Set before the routine starts, because a countdown of 0 finishes inside StartRoutine and
        // clears it again. The handle is then not stored, as it would name a routine that has
        // already ended.
        startTimerRunning_ = true;
        const auto handle = StartRoutine(Timer(battleStartSeconds, [this] { OnTimerStartBattleEnd(); }));
        if (startTimerRunning_) battleStartTimerRoutine = handle;
    }
}

// A value of 5 shows 5, 4, 3, 2, 1, 0 with five waits between them; 0 or less shows once and
// finishes without waiting.
engine::Routine BattleTimer::Timer(int seconds, TimerFinishDelegate finishDelegate) {
    int left = seconds;
    while (true) {
        secondsLeft_ = left;
        ShowSeconds(left);
        if (left <= 0) break;
        co_await engine::Seconds(1.0f);
        --left;
    }
    finishDelegate();
}

void BattleTimer::StartBattleTimer() {
    // Set before the event below is raised, so a listener that asks for an early start is turned
    // away.
    battleTimerStarted_ = true;
    Decks::OnAnyGunShot().Remove(gunShotToken_);
    battleTimerRoutine = StartRoutine(Timer(battleSeconds, [this] { OnBattleTimerEnd(); }));
    OnBattleStarted().Invoke();
}

void BattleTimer::OnTimerStartBattleEnd() {
    startTimerRunning_ = false;
    battleStartTimerRoutine = {};
    // A decided battle does not start.
    if (battleTimerStarted_ || BattleHooks::GameOver()) return;
    StartBattleTimer();
}

void BattleTimer::PrematureStartBattleTimer() {
    // Comes before the check, so the start countdown stops even when no battle countdown follows.
    StopStartTimer();
    if (battleTimerStarted_ || BattleHooks::GameOver()) return;
    StartBattleTimer();
}

void BattleTimer::OnBattleTimerEnd() {
    battleTimerRoutine = {};
    // Set before the event, so listeners that read BattleTimeIsOver already get true.
    SetBattleTimeIsOver(true);
    OnBattleTimeEnd().Invoke();
    if (Quenth::UIManager::InstanceExists()) Quenth::UIManager::Instance().SetTimerPanelVisible(false);
}

void BattleTimer::StopTimer() {
    if (battleTimerRoutine) StopRoutine(battleTimerRoutine);
    battleTimerRoutine = {};
}

void BattleTimer::StopStartTimer() {
    if (battleStartTimerRoutine) StopRoutine(battleStartTimerRoutine);
    battleStartTimerRoutine = {};
    startTimerRunning_ = false;
}

void BattleTimer::StopAllTimers() {
    StopStartTimer();
    StopTimer();
}
