// The conditions on the battle (through the battle's registered manager), the battle decks and
// the screen strip.
#include "battle/flow/Deck.h"
#include "battle/flow/Decks.h"
#include "battle/units/BattleHooks.h"
#include "engine/core/Log.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tutorial/conditions/Conditions.h"
#include "tutorial/highlights/DragPointer.h"
#include "ui/ScreensScroll.h"

namespace Tutorial::Conditions {
namespace {
TutorialExecutor* Executor() { return TutorialExecutor::InstanceExists() ? &TutorialExecutor::Instance() : nullptr; }
}  // namespace

// The decks fill their slot in a battle scene; without them no gun is counted.
bool ShipCountCondition::IsSatisfied() {
    TutorialExecutor* executor = Executor();
    if (!executor || !executor->Decks) return false;
    Deck* deck = executor->Decks->UnitsDeck();
    if (!deck) {
        engine::Debug::LogWarning("ShipCount: the decks have no units deck");
        throw ConditionError("ShipCount: no units deck");
    }
    return deck->GunsCount() >= Count;
}

bool CurrentScreenCondition::IsSatisfied() {
    TutorialExecutor* executor = Executor();
    if (!executor || !executor->ScreensScroll) return false;
    const int index = executor->ScreensScroll->CurrentScreenIndex();
    return Invert ? index != ScreenIndex : index == ScreenIndex;
}

bool BattleWinCondition::IsSatisfied() {
    if (!BattleHooks::HasLifecycle() || !BattleHooks::GameOver()) return false;
    if (UI::Highlights::DragPointer::InstanceExists()) UI::Highlights::DragPointer::Instance().KillAnimation();
    return true;
}

// Without a battle manager the battle is neither started nor over; asking makes none.
bool BattleCondition::IsSatisfied() { return Started == BattleHooks::BattleStarted() && Over == BattleHooks::GameOver(); }

}  // namespace Tutorial::Conditions
