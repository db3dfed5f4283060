/*
 * Keeps enabled components in two central lists, one stepped each frame and one each fixed step.
 * Enabling a component reaches the scene's updater through Instance(), which makes it if absent,
 * and adds the component to its list; the updater's engine callback then runs one pass over that
 * list.
 */
#include "foundation/core/MonoUpdateable.h"

#include "foundation/core/MonoFixedUpdateable.h"

namespace Quenth {

void MonoUpdateable::OnEnable() { MonoUpdater::Instance().monoUpdateables.Add(*this); }

void MonoUpdateable::OnDisable() {
    if (MonoUpdater::InstanceExists()) MonoUpdater::Instance().monoUpdateables.Remove(*this);
}

engine::RoutineHandle MonoUpdateable::StartRoutine(engine::Routine routine) { return StartIndependentRoutine(std::move(routine)); }
void MonoUpdateable::StopRoutine(engine::RoutineHandle handle) { StopIndependentRoutine(handle); }

engine::RoutineHandle MonoUpdateable::StartIndependentRoutine(engine::Routine routine) {
    // The updater hosts the routine, so disabling the member that started it only takes that
    // member off the tick list.
    return MonoUpdater::Instance().Component::StartRoutine(std::move(routine));
}

void MonoUpdateable::StopIndependentRoutine(engine::RoutineHandle handle) {
    // With no updater there is no host left, and calling Instance() here would create one.
    if (MonoUpdater::InstanceExists()) MonoUpdater::Instance().Component::StopRoutine(handle);
}

void MonoUpdater::Update() {
    monoUpdateables.Pass([](MonoUpdateable& m) { m.Tick(); });
}

void MonoFixedUpdateable::OnEnable() { MonoFixedUpdater::Instance().monoUpdateables.Add(*this); }

void MonoFixedUpdateable::OnDisable() {
    if (MonoFixedUpdater::InstanceExists()) MonoFixedUpdater::Instance().monoUpdateables.Remove(*this);
}

void MonoFixedUpdater::FixedUpdate() {
    monoUpdateables.Pass([](MonoFixedUpdateable& m) { m.FixedTick(); });
}

}  // namespace Quenth
