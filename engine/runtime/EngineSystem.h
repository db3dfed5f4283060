#pragma once
// A part of the engine that runs at fixed points of the frame (physics, tweens, animation, UI
// events, rendering). Systems are created on first use through Runtime::System<T>().
namespace engine {

enum class FramePhase {
    Input,        // start of the frame: platform events become input state
    FixedStep,    // after each FixedUpdate pass: physics simulation and triggers
    EarlyUpdate,  // after pending Starts, before Update: pointer events, finished path searches
    Tweens,       // after Update and routines
    Animation,    // after tweens, before LateUpdate: animators and particles advance
    LateTweens,   // after LateUpdate
    Render,       // draw lists are built and drawn
    EndOfFrame,   // after end-of-frame routines, before deferred destruction
};

class Runtime;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnPhase(FramePhase /*phase*/, Runtime& /*runtime*/) {}
    // The active scene changed: drop what belonged to the old one.
    virtual void OnSceneChanged(Runtime& /*runtime*/) {}
};

}  // namespace engine
