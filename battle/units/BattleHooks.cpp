/*
 * Keeps the battle-wide hooks in function-local statics, each made on first use, so callers need
 * no set-up order. The ledger and the lifecycle are single handles that a later Set call replaces.
 */
#include "battle/units/BattleHooks.h"

namespace {
BQInterfaces::Handle<IKillLedger>& Ledger() {
    static BQInterfaces::Handle<IKillLedger> ledger;
    return ledger;
}
BQInterfaces::Handle<IBattleLifecycle>& Lifecycle() {
    static BQInterfaces::Handle<IBattleLifecycle> lifecycle;
    return lifecycle;
}
}  // namespace

SmartValues::CleanAction<>& BattleHooks::OnGameEnd() {
    static SmartValues::CleanAction<> event;
    return event;
}

SmartValues::CleanAction<Side>& BattleHooks::OnGameEndResult() {
    static SmartValues::CleanAction<Side> event;
    return event;
}

void BattleHooks::SetKillLedger(BQInterfaces::Handle<IKillLedger> ledger) { Ledger() = std::move(ledger); }
IKillLedger* BattleHooks::KillLedger() { return Ledger().Get(); }
void BattleHooks::SetLifecycle(BQInterfaces::Handle<IBattleLifecycle> lifecycle) { Lifecycle() = std::move(lifecycle); }
bool BattleHooks::HasLifecycle() { return static_cast<bool>(Lifecycle()); }
// The handle is tested before the call, so an absent manager reads as a game that is not over.
bool BattleHooks::GameOver() { return Lifecycle() && Lifecycle()->GameOver(); }
bool BattleHooks::BattleStarted() { return Lifecycle() && Lifecycle()->BattleStarted(); }
