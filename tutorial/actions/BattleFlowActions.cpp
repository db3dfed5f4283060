// The flow actions that wait on the battle scene and the titan skill button.
#include "tutorial/actions/FlowActions.h"

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleTimer.h"
#include "battle/units/BattleHooks.h"

#include <functional>
#include <string>

namespace Tutorial::Scenario::Actions {
namespace {

using Tutorial::Actions::WaitUntil;
using Tutorial::Actions::WaitKind;

// A battle manager lives in a battle scene only.
bool BattleManagerExists() { return BattleHooks::HasLifecycle(); }

}  // namespace

engine::Routine CheckBattleEndAction::Process(TutorialExecutor& executor) {
    std::function<bool()> exists = BattleManagerExists;
    std::string what = "a battle manager";
    engine::Routine manager = WaitUntil(executor, WaitKind::Existence, what, StartedAt(), exists);
    co_await std::move(manager);
    // The player fights it out.
    std::function<bool()> over = [] { return BattleHooks::GameOver(); };
    std::string end = "the end of the battle";
    engine::Routine battle = WaitUntil(executor, WaitKind::Player, end, StartedAt(), over);
    co_await std::move(battle);
}

engine::Routine SkipStartBattleTimerAction::Process(TutorialExecutor& executor) {
    std::function<bool()> exists = BattleManagerExists;
    std::string what = "a battle manager";
    engine::Routine wait = WaitUntil(executor, WaitKind::Existence, what, StartedAt(), exists);
    co_await std::move(wait);
    if (!BattleManager::InstanceExists()) co_return;
    if (::BattleTimer* timer = BattleManager::Instance().BattleTimer()) timer->PrematureStartBattleTimer();
}

engine::Routine WaitReloadTitanSkillAction::Process(TutorialExecutor& executor) {
    engine::Ref<TutorialExecutor> owner(executor);
    std::function<bool()> registered = [owner] { return owner && owner->GiantsSkillButton; };
    std::string what = "the titan skill button";
    for (;;) {
        engine::Routine slot = WaitUntil(executor, WaitKind::Existence, what, StartedAt(), registered);
        co_await std::move(slot);
        // The button is kept; only when it is gone is the slot read again.
        ITitanSkillButton* button = executor.GiantsSkillButton.Get();
        engine::Ref<engine::Object> alive = dynamic_cast<engine::Object*>(button);
        while (alive && !button->SkillLoaded()) co_await engine::NextFrame();
        if (alive) co_return;
    }
}

}  // namespace Tutorial::Scenario::Actions
