/*
 * Wraps an action in a coroutine that waits, then calls it.
 */
#include "foundation/core/Updater.h"

#include "engine/core/Routine.h"
#include "foundation/core/Routiner.h"

namespace Quenth {
namespace {

// Parameters are taken by value because the coroutine outlives the DoDelayed call.
engine::Routine Delayed(std::function<void()> action, float delay) {
    co_await engine::Seconds(delay);
    if (action) action();
}

}  // namespace

void Updater::DoDelayed(std::function<void()> action, float delay) {
    Routiner::StartRoutine(Delayed(std::move(action), delay));
}

}  // namespace Quenth
