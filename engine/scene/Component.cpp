/*
 * Passes a component's enabling and routine calls on to the current World, and its name and
 * transform lookups to the owning object.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// Only the Object base and the enabled flag carry over; owner, cloner and lifecycle flags restart
// at their defaults, so a copy begins unattached and not yet awoken.
Component::Component(const Component& other) : Object(other), enabledSelf_(other.enabledSelf_) {}

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
    // Before attachment there is no lifecycle to run, so the flag is just stored.
    if (!owner_) {
        enabledSelf_ = enabled;
        return;
    }
    World::Current().OnSetEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        Debug::LogError("Routine couldn't be started because the game object '{0}' is inactive",
                        owner_ ? owner_->name() : std::string("?"));
        return {};
    }
    return World::Current().routines().Start(std::move(routine), *this);
}

void Component::StopRoutine(RoutineHandle handle) { World::Current().routines().Stop(handle); }

void Component::StopAllRoutines() { World::Current().routines().StopAllFor(*this); }

}  // namespace engine
