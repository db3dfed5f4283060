/*
 * Feeds the battle's state into one BattleStateHash in a fixed order and returns its value. The
 * entity registry comes first, then both decks, the guns in flight, the manager with its timer,
 * and finally the static time-up flag and the game speed. Absent decks or an absent manager add
 * nothing, whereas a missing flight animator adds -1.
 */
#include "battle/flow/BattleFlowHash.h"

#include <fmt/format.h>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleTimer.h"
#include "battle/flow/Decks.h"
#include "battle/flow/SquadsFlightAnimator.h"
#include "battle/units/BattleStateHash.h"
#include "battle/units/Entities.h"
#include "engine/core/Time.h"

namespace {

void AddDeck(BattleStateHash& h, const Deck* deck) {
    if (!deck) {
        // A gun count is never negative, so a missing deck cannot be mistaken for an empty one,
        // which starts with 0.
        h.Add(-1);
        return;
    }
    const auto guns = deck->Guns();
    h.Add(static_cast<int>(guns.size())).Add(deck->SelectedGunIndex()).Add(deck->AnyThrowPending());
    for (const DeckGun* gun : guns) h.Add(gun->_index);
}

}  // namespace

std::uint64_t BattleFlowHash::Of() {
    BattleStateHash h;
    h.Add(BattleStateHash::Of(Quenth::Entities::InstanceExists() ? &Quenth::Entities::Instance() : nullptr));
    if (Decks::InstanceExists()) {
        const Decks& decks = Decks::Instance();
        AddDeck(h, decks.unitsDeck.Get());
        AddDeck(h, decks.giantDeck.Get());
        h.Add(decks.UnitsDeckSelected());
    }
    h.Add(SquadsFlightAnimator::InstanceExists() ? SquadsFlightAnimator::Instance().GunsInFlightCount() : -1);
    if (BattleManager::InstanceExists()) {
        const BattleManager& manager = BattleManager::Instance();
        h.Add(manager.BattleStarted()).Add(manager.GameOver());
        if (const BattleTimer* timer = manager.BattleTimer()) h.Add(timer->BattleTimerStarted()).Add(timer->SecondsLeft());
    }
    h.Add(BattleTimer::BattleTimeIsOver()).Add(engine::Time::timeScale());
    return h.Value();
}

// Zero-padded to a fixed width: 255 becomes 00000000000000ff.
std::string BattleFlowHash::Hex(std::uint64_t hash) { return fmt::format("{:016x}", hash); }
