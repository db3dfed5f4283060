#pragma once
// The five states of a unit's brain. BehaviourBase holds what the seeking, chasing, attacking
// and standing-up states share; dying needs none of it.
#include <memory>

#include "battle/units/IUnitBehaviour.h"
#include "battle/units/UnitStateType.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class SmartUnit;
class TargetData;
class UnitAnimator;
namespace engine {
class Collider;
}

class BehaviourBase : public IUnitBehaviour, public std::enable_shared_from_this<BehaviourBase> {
public:
    // Line-of-sight layers: "Obstacle", "Building" and "Wall".
    static constexpr int RaycastMask = 0x81800;

    // A target whose object still exists.
    static bool HasTarget(const SmartUnit& unit);
    // The nearest point of the target's collider (its position without one) within
    // √(attack radius² + body radius²) of the unit.
    static bool TargetInRange(const SmartUnit& unit);
    // Nothing but the target's collider on the line between the two, 0.3 above the ground.
    static bool RaycastToTarget(const SmartUnit& unit, const engine::Collider* collider);
    static void StopAI(SmartUnit& unit);
    static void UnStopAI(SmartUnit& unit);
    static void SetDestination(SmartUnit& unit);
    // The reachable node of the movement grid nearest to p moved 0.5 toward the unit; that
    // moved point when there is none.
    static engine::Vector3 FindClosestFreePoint(const SmartUnit& unit, engine::Vector3 p);
    static bool Seek(const SmartUnit&) { return false; }

protected:
    SmartUnit* Unit() const { return unit_.Get(); }
    // Subscribes HandleDead to the target's death; the subscription keeps this behaviour alive.
    void WatchTarget(SmartUnit& unit);
    // Takes the subscription back from a target that is still alive.
    void UnwatchTarget(SmartUnit& unit);
    virtual void HandleDead() {}

    engine::Ref<SmartUnit> unit_;

private:
    engine::Ref<engine::Object> watched_;  // the health's object
    engine::EventToken watchToken_ = 0;
};

class SeekBehaviour : public BehaviourBase {
public:
    void Enter(SmartUnit& unit) override;
    void Update() override;
    void Exit() override {}
};

class SeekAndChaseBehaviour : public BehaviourBase {
public:
    void Enter(SmartUnit& unit) override;
    void Update() override;
    void Exit() override;

protected:
    void HandleDead() override;

private:
    static engine::Routine Unstop(engine::Ref<SmartUnit> unit);
    engine::RoutineHandle _unstop;
};

class SeekAndDestroyBehaviour : public BehaviourBase {
public:
    void Enter(SmartUnit& unit) override;
    void Update() override;
    void Exit() override;

protected:
    void HandleDead() override;

private:
    // With stopWhenAttacking the change waits for the running attack to end.
    void Leave(UnitStateType state);
};

class DieBehaviour : public IUnitBehaviour {
public:
    void Enter(SmartUnit& unit) override;
    void Update() override {}
    void Exit() override {}
};

class LandingStandUpBehaviour : public BehaviourBase {
public:
    void Enter(SmartUnit& unit) override;
    void Update() override;
    void Exit() override;

private:
    engine::Ref<UnitAnimator> animator_;
    bool destinationSet = false;
};
