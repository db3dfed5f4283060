/*
 * Sends static start and stop calls to one persistent component.
 */
#include "foundation/core/Routiner.h"

namespace Quenth {

void Routiner::Awake() {
    Singleton<Routiner>::Awake();
    engine::DontDestroyOnLoad(gameObject());
}

engine::RoutineHandle Routiner::StartRoutine(engine::Routine routine) {
    // The Component:: prefix matters: without it the call would find this static function and
    // recurse.
    return Instance().Component::StartRoutine(std::move(routine));
}

void Routiner::StopRoutine(engine::RoutineHandle handle) {
    if (InstanceExists()) Instance().Component::StopRoutine(handle);
}

}  // namespace Quenth
