/*
 * Runs a unit's brain as states that hand over to one another through GoToState. Seeking waits for
 * a target, chasing steers to it until it is in range, and attacking holds the unit still until
 * the target is lost or moves away. Enter stores the unit that Update, Exit and HandleDead then
 * work on, so it has to come first. Chasing and attacking each subscribe to the target's death on
 * entry and give the subscription back on exit. Landing leads into seeking, and dying does all its
 * work in Enter.
 */
#include "battle/units/UnitBehaviours.h"

#include <stdexcept>

#include "battle/units/SmartUnit.h"
#include "battle/units/UnitAnimator.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/pathfinding/RVOController.h"
#include "engine/pathfinding/Seeker.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using engine::Vector3;

namespace {
constexpr int kMainGraph = 0;
constexpr float kRaycastHeight = 0.3f;

// The point `distance` away from `from` on the way to `to`: from x = 0 to x = 4 with 0.5 gives x =
// 0.5. Points that coincide have no direction, so `from` comes back instead of a division by zero.
Vector3 Toward(const Vector3& from, const Vector3& to, float distance) {
    const Vector3 d = to - from;
    const float len = d.magnitude();
    return len > 1e-6f ? from + d / len * distance : from;
}
}  // namespace

bool BehaviourBase::HasTarget(const SmartUnit& unit) {
    const auto& data = unit.GetTargetData();
    return data && data->sceneObject;
}

bool BehaviourBase::TargetInRange(const SmartUnit& unit) {
    if (!HasTarget(unit)) return false;
    const TargetData& data = *unit.GetTargetData();
    const Vector3 at = unit.Position();
    const engine::Collider* collider = data.collider.Get();
    // Measuring to the collider's surface lets a unit reach a wide target without walking to its
    // centre.
    const Vector3 c = collider && collider->inWorld() ? collider->ClosestPoint(at) : data.transform()->position();
    const float r = unit.AttackRadius();
    // Squares are compared, which saves a root. The radii are added as squares, not as lengths: an
    // attack radius of 3 and a squared body radius of 0.25 reach √9.25, about 3.04, and not 3.5.
    return (at - c).sqrMagnitude() - r * r - unit.RadiusSqrd() <= 0.0f;
}

bool BehaviourBase::RaycastToTarget(const SmartUnit& unit, const engine::Collider* collider) {
    const Vector3 up(0.0f, kRaycastHeight, 0.0f);
    const Vector3 from = unit.transform().position() + up;
    Vector3 to = from;
    if (collider) to = collider->transform().position() + up;
    else if (HasTarget(unit)) to = unit.GetTargetData()->transform()->position() + up;
    engine::RaycastHit hit;
    // No hit means a clear line. A hit is accepted only on the given collider itself; without one,
    // whatever the mask catches blocks the attack.
    if (!engine::Physics::Linecast(from, to, hit, RaycastMask)) return true;
    return collider && hit.collider() == collider;
}

void BehaviourBase::StopAI(SmartUnit& unit) {
    if (engine::AIPath* agent = unit.Agent()) {
        agent->isStopped = true;
        agent->enableRotation = false;
    }
    // UnStopAI reads lockWhenNotMoving again to release the lock, so the flag must not change
    // between the two calls.
    if (unit.lockWhenNotMoving)
        if (engine::RVOController* rvo = unit.Avoidance()) rvo->locked = true;
}

void BehaviourBase::UnStopAI(SmartUnit& unit) {
    if (engine::AIPath* agent = unit.Agent()) {
        agent->isStopped = false;
        agent->enableRotation = true;
    }
    if (unit.lockWhenNotMoving)
        if (engine::RVOController* rvo = unit.Avoidance()) rvo->locked = false;
}

void BehaviourBase::SetDestination(SmartUnit& unit) {
    engine::AIPath* agent = unit.Agent();
    if (!agent || !HasTarget(unit)) return;
    const TargetData& data = *unit.GetTargetData();
    const Vector3 at = data.transform()->position();
    // A building gets a reachable node near it as destination, any other target its own position.
    agent->destination = data.building ? FindClosestFreePoint(unit, at) : at;
}

// Works in two queries: the first finds the unit's own node, the second the node nearest to p that
// lies in the same connected area and carries a tag the unit may cross. Without the area
// constraint the result could lie behind a wall the unit has no way around.
Vector3 BehaviourBase::FindClosestFreePoint(const SmartUnit& unit, Vector3 p) {
    const Vector3 from = unit.transform().position();
    // The shift makes the search favour the side of the target that faces the unit.
    p = Toward(p, from, 0.5f);
    engine::PathfindingSystem* system = engine::PathfindingSystem::active();
    if (!system) return p;
    engine::NNConstraint graphOnly = engine::NNConstraint::None();
    // The mask has one bit per graph: graph 0 gives 1u << 0 = 1.
    graphOnly.graphMask = 1u << kMainGraph;
    const engine::GraphNode* start = system->GetNearest(from, graphOnly).node;
    if (!start) return p;
    engine::NNConstraint free;
    free.graphMask = 1u << kMainGraph;
    free.constrainTags = true;
    free.tags = static_cast<std::uint32_t>(unit.GetTraversableTags());
    free.constrainArea = true;
    free.areaNode = start;
    free.constrainDistance = false;
    const engine::GraphNode* node = system->GetNearest(p, free).node;
    return node ? node->position : p;
}

// The behaviour must already be owned by a shared_ptr, or shared_from_this throws. The watched
// object is remembered beside the token because the token belongs to that target's health alone,
// and UnwatchTarget has to recognise it.
void BehaviourBase::WatchTarget(SmartUnit& unit) {
    if (!HasTarget(unit)) return;
    BQInterfaces::IHealth* health = unit.GetTargetData()->health.Get();
    if (!health) return;
    watched_ = unit.GetTargetData()->sceneObject.Get();
    std::shared_ptr<BehaviourBase> self = shared_from_this();
    watchToken_ = health->AddOnDead([self] { self->HandleDead(); });
}

void BehaviourBase::UnwatchTarget(SmartUnit& unit) {
    // Only from the target the unit has now: one taken over while chasing keeps the older
    // subscription, as the chase is not entered again for it.
    if (!HasTarget(unit) || !watched_ || watched_.Get() != unit.GetTargetData()->sceneObject.Get()) return;
    if (BQInterfaces::IHealth* health = unit.GetTargetData()->health.Get()) health->RemoveOnDead(watchToken_);
    watched_.Reset();
}

void SeekBehaviour::Enter(SmartUnit& unit) {
    unit_ = &unit;
    StopAI(unit);
}

void SeekBehaviour::Update() {
    SmartUnit* unit = Unit();
    // Nothing here searches for a target; the state just polls until the unit has been given one.
    if (unit && HasTarget(*unit)) unit->GoToState(UnitStateType::SEEK_AND_CHASE);
}

void SeekAndChaseBehaviour::Enter(SmartUnit& unit) {
    unit_ = &unit;
    // With stopWhenAttacking the unit may still be finishing a swing from the previous state, so a
    // routine holds back the movement until then.
    if (unit.stopWhenAttacking) _unstop = unit.StartRoutine(Unstop(&unit));
    else UnStopAI(unit);
    WatchTarget(unit);
}

// Takes a Ref and resolves it anew each frame, so the wait ends by itself when the unit is
// destroyed. A unit without an attacker has nothing to wait for and moves at once.
engine::Routine SeekAndChaseBehaviour::Unstop(engine::Ref<SmartUnit> unit) {
    for (;;) {
        SmartUnit* u = unit.Get();
        if (!u) co_return;
        BQInterfaces::IAttack* attacker = u->Attacker();
        if (!attacker || attacker->AttackFinished()) {
            UnStopAI(*u);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void SeekAndChaseBehaviour::Update() {
    SmartUnit* unit = Unit();
    if (!unit) return;
    if (!HasTarget(*unit)) {
        unit->GoToState(UnitStateType::SEEK);
        // The target data is dereferenced below, so a lost target must end the step here.
        return;
    }
    const TargetData& data = *unit->GetTargetData();
    if (engine::AIPath* agent = unit->Agent()) {
        agent->canSearch = true;
        Vector3 at = data.transform()->position();
        // Close to a building the aim is pulled 0.1 toward the unit: with the centre 8 away the
        // destination is 7.9 away, while at 10 or more the centre itself is used.
        if (data.building && (at - unit->Position()).magnitude() < 10.0f) at = Toward(at, unit->Position(), 0.1f);
        agent->destination = at;
    }
    // The range test comes first, so the line of sight is cast only for a target within reach, and
    // only for units that ask for it.
    if (TargetInRange(*unit) && (!unit->raycastForAttack || RaycastToTarget(*unit, data.collider.Get())))
        unit->GoToState(UnitStateType::SEEK_AND_DESTROY);
}

void SeekAndChaseBehaviour::Exit() {
    SmartUnit* unit = Unit();
    if (!unit) return;
    UnwatchTarget(*unit);
    // A routine still waiting would otherwise set the unit moving again after the attack state has
    // stopped it.
    if (_unstop) unit->StopRoutine(_unstop);
}

void SeekAndChaseBehaviour::HandleDead() {
    SmartUnit* unit = Unit();
    if (!unit) return;
    // The target goes before the state changes, since seeking would send a unit that still has one
    // straight back to the chase.
    unit->ClearTargetData();
    unit->GoToState(UnitStateType::SEEK);
}

void SeekAndDestroyBehaviour::Enter(SmartUnit& unit) {
    unit_ = &unit;
    StopAI(unit);
    if (BQInterfaces::IAttack* attacker = unit.Attacker()) {
        attacker->SetAttack(true);
        attacker->SetTarget(HasTarget(unit) ? unit.GetTargetData()->health : BQInterfaces::Handle<BQInterfaces::IHealth>());
    }
    unit.Engage();
    WatchTarget(unit);
}

void SeekAndDestroyBehaviour::Update() {
    SmartUnit* unit = Unit();
    if (!unit) return;
    if (!HasTarget(*unit)) Leave(UnitStateType::SEEK);
    else if (!TargetInRange(*unit)) Leave(UnitStateType::SEEK_AND_CHASE);
}

// A pending change is not stored. While the attack runs, the method only withdraws the attack
// order and returns; Update calls it again as long as its reason to leave persists. Without
// stopWhenAttacking the state changes immediately and Exit withdraws the order.
void SeekAndDestroyBehaviour::Leave(UnitStateType state) {
    SmartUnit* unit = Unit();
    if (!unit) return;
    if (unit->stopWhenAttacking) {
        BQInterfaces::IAttack* attacker = unit->Attacker();
        if (attacker) attacker->SetAttack(false);
        if (attacker && !attacker->AttackFinished()) return;  // asked again next step
    }
    unit->GoToState(state);
}

void SeekAndDestroyBehaviour::Exit() {
    SmartUnit* unit = Unit();
    if (!unit) return;
    if (BQInterfaces::IAttack* attacker = unit->Attacker()) {
        attacker->SetAttack(false);
        attacker->SetTarget({});
    }
    // Pairs with Engage in Enter.
    unit->Disengage();
    UnwatchTarget(*unit);
}

void SeekAndDestroyBehaviour::HandleDead() {
    SmartUnit* unit = Unit();
    if (!unit) return;
    // With the target cleared, Update keeps asking for SEEK if the running attack delays the
    // change.
    unit->ClearTargetData();
    Leave(UnitStateType::SEEK);
}

void DieBehaviour::Enter(SmartUnit& unit) {
    if (BQInterfaces::IAttack* attacker = unit.Attacker()) attacker->SetAttack(false);
    switch (unit.deathAction) {
        case SmartUnit::DeathAction::Deactivate: {
            // A corpse: no brain, no agent, no body, and nothing that still steers or avoids.
            engine::GameObject& object = unit.gameObject();
            if (engine::AIPath* agent = unit.Agent()) engine::Destroy(*agent);
            if (engine::RVOController* rvo = unit.Avoidance()) engine::Destroy(*rvo);
            if (engine::Seeker* seeker = unit.PathSeeker()) engine::Destroy(*seeker);
            if (engine::CapsuleCollider* body = unit.Body()) engine::Destroy(*body);
            if (auto* rigidbody = object.GetComponent<engine::Rigidbody>()) {
                rigidbody->isKinematic = true;
                rigidbody->velocity = Vector3::zero();
            }
            // Removes the brain component alone; the game object stays in the scene.
            engine::Destroy(unit);
            return;
        }
        case SmartUnit::DeathAction::Destroy:
            engine::Destroy(unit.gameObject());
            return;
    }
    // Reached only by a value without a case, as both cases return.
    throw std::logic_error("Death action not implemented");
}

void LandingStandUpBehaviour::Enter(SmartUnit& unit) {
    unit_ = &unit;
    // Holds the unit in place while it stands up; Exit gives the movement back.
    if (engine::AIPath* agent = unit.Agent()) agent->canMove = false;
    animator_ = unit.GetComponent<UnitAnimator>();
}

void LandingStandUpBehaviour::Update() {
    SmartUnit* unit = Unit();
    if (!unit) return;
    // Done once, at the first step with a target, so the agent has its goal before it may move.
    // Later movement of the target is left to the chase.
    if (!destinationSet && HasTarget(*unit)) {
        SetDestination(*unit);
        destinationSet = true;
    }
    if (UnitAnimator* animator = animator_.Get(); animator && animator->StandUpAnimationComplete())
        unit->GoToState(UnitStateType::SEEK);
}

void LandingStandUpBehaviour::Exit() {
    if (SmartUnit* unit = Unit())
        if (engine::AIPath* agent = unit->Agent()) agent->canMove = true;
}
