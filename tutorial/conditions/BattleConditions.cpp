// The conditions on the battle decks, the battle manager and the screen strip.
#include "foundation/tutorial/TutorialExecutor.h"
#include "tutorial/conditions/Conditions.h"

namespace Tutorial::Conditions {
namespace {
TutorialExecutor* Executor() { return TutorialExecutor::InstanceExists() ? &TutorialExecutor::Instance() : nullptr; }
}  // namespace

// The decks fill their slot in a battle scene; without them no gun is counted.
bool ShipCountCondition::IsSatisfied() {
    TutorialExecutor* executor = Executor();
    return executor && executor->Decks && Count <= 0;
}

// Without a battle manager the battle is neither started nor over.
bool BattleWinCondition::IsSatisfied() { return false; }

bool BattleCondition::IsSatisfied() { return !Started && !Over; }

bool CurrentScreenCondition::IsSatisfied() {
    TutorialExecutor* executor = Executor();
    return executor && executor->ScreensScroll && Invert;
}

}  // namespace Tutorial::Conditions
