#pragma once
// A hook attached to a state of a controller. The controller holds a factory; every Animator
// running the controller makes its own instances when it binds it, so hooks may keep state
// per animated object (a cached component, a counter) without sharing it.
#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // When the state becomes current, or becomes the destination of a blend.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    // Once per animator update while the state is current or blending in.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    // When the state stops being current (at the end of a blend out of it, or a Play away).
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

}  // namespace engine
