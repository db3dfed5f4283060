/*
 * Runs a unit's state machine and prepares the components it moves and fights with. Awake finds
 * them, sizes the agent from the capsule, derives the width class that decides which tags the unit
 * may cross, and enters the initial state. From then on Update steps the current behaviour, while
 * SetTarget and the health's death event change state through GoToState. Enter is the one place
 * where the behaviour is replaced.
 */
#include "battle/units/SmartUnit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "battle/units/SKVTags.h"
#include "battle/units/TargetReachabilityCalculator.h"
#include "battle/units/UnitBehaviours.h"
#include "battle/units/UnitParametersSetter.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/pathfinding/RVOController.h"
#include "engine/pathfinding/Seeker.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Transform.h"

// Component handles, target, behaviour and death token are not copied; Awake sets up the copy's
// own, so two units never share a behaviour.
SmartUnit::SmartUnit(const SmartUnit& other)
    : engine::Component(other),
      unitType(other.unitType),
      level(other.level),
      initialState(other.initialState),
      currentState(other.currentState),
      rvoPriority(other.rvoPriority),
      wallsPenalty(other.wallsPenalty),
      damagedWallsPenalty(other.damagedWallsPenalty),
      _manualGridRadius(other._manualGridRadius),
      deathAction(other.deathAction),
      lockWhenNotMoving(other.lockWhenNotMoving),
      stopWhenAttacking(other.stopWhenAttacking),
      raycastForAttack(other.raycastForAttack) {}

void SmartUnit::Awake() {
    health_ = GetComponent<BQInterfaces::IHealth>();
    capsule_ = GetComponent<engine::CapsuleCollider>();
    parameters_ = GetComponent<UnitParametersSetter>();
    seeker_ = GetComponent<engine::Seeker>();
    agent_ = GetComponent<engine::AIPath>();
    attacker_ = GetComponent<BQInterfaces::IAttack>();
    rvo_ = GetComponent<engine::RVOController>();

    const float capsuleRadius = capsule_ ? capsule_->radius : 0.0f;
    if (engine::AIPath* agent = agent_.Get()) agent->radius = capsuleRadius;
    if (engine::RVOController* rvo = rvo_.Get()) {
        rvo->radius = capsuleRadius;
        rvo->priority = rvoPriority;
    }
    // The capsule's radius is in local units; the z scale brings it to the size used for the width
    // class.
    _radius = capsuleRadius * transform().localScale().z;
    // Without the battle's graphs (the village) a unit is of the narrowest class.
    engine::PathfindingSystem* system = engine::PathfindingSystem::active();
    const bool graphs = system && system->graph(0);
    if (graphs) nodeSize_ = system->graph(0)->nodeSize();
    // -1 means the class is derived, and any other value is taken as it is, without the cap. With
    // nodes of 0.5 a radius of 0.7 gives 1.4, so class 1; a radius of 1.6 gives 3, capped to 2.
    if (_manualGridRadius != -1) _gridRadius = _manualGridRadius;
    else _gridRadius = graphs ? std::min(static_cast<int>(std::floor(_radius / nodeSize_)), 2) : 0;
    // Must follow the width class, which GetTraversableTags reads.
    if (engine::Seeker* seeker = seeker_.Get()) seeker->traversableTags = static_cast<std::uint32_t>(GetTraversableTags());

    if (BQInterfaces::IHealth* health = health_.Get()) {
        // The handler goes through a handle, so a death event raised after this unit is destroyed
        // does nothing.
        engine::Ref<SmartUnit> self(this);
        dieToken_ = health->AddOnDead([self] {
            if (SmartUnit* unit = self.Get()) unit->Die();
        });
    }
    // Always a fresh behaviour at creation, even when the editor's current state is the same.
    Enter(initialState);
}

void SmartUnit::Update() {
    _position = transform().position();
    // The height is dropped so that the stored position lies on the ground plane.
    _position.y = 0.0f;
    // Held here: the step may change the state and let go of this behaviour.
    if (std::shared_ptr<IUnitBehaviour> current = behaviour_) current->Update();
}

void SmartUnit::OnDestroy() {
    // The health may have been destroyed first, so the handle is asked again.
    if (BQInterfaces::IHealth* health = health_.Get()) health->RemoveOnDead(dieToken_);
}

// Null stands both for no target yet and for one that has been destroyed.
engine::GameObject* SmartUnit::Target() const { return targetData_ ? targetData_->sceneObject.Get() : nullptr; }

float SmartUnit::AttackRadius() const {
    const UnitParametersSetter* parameters = parameters_.Get();
    return parameters ? parameters->AttackRadius() : 0.0f;
}

// The wider the unit, the fewer erosion tags it may cross: class 0 gets tags 0, 9, 10 and 11,
// class 1 loses 9, class 2 loses 10 as well, and class 3 or more keeps Ground alone.
int SmartUnit::GetTraversableTags() const {
    int tags = SKVTags::Mask(SKVTags::Ground);
    if (_gridRadius < 3) tags |= SKVTags::Mask(SKVTags::Errosion3);
    if (_gridRadius < 2) tags |= SKVTags::Mask(SKVTags::Errosion2);
    if (_gridRadius == 0) tags |= SKVTags::Mask(SKVTags::Errosion1);
    return tags;
}

// Starts from the shared defaults and replaces just the two wall entries with this unit's own
// costs.
std::array<int, 32> SmartUnit::GetTagPenalties() const {
    std::array<int, 32> penalties = TargetReachabilityCalculator::DefaultTagPenalties();
    penalties[SKVTags::Walls] = wallsPenalty;
    penalties[SKVTags::DamagedWalls] = damagedWallsPenalty;
    return penalties;
}

void SmartUnit::SetTarget(engine::GameObject* target) {
    // A unit still landing ignores the request entirely; the target is not kept for later.
    if (currentState == UnitStateType::LANDING_STAND_UP) return;
    if (targetData_ && targetData_->sceneObject.Get() == target) return;
    // Stored before the state change, because the new behaviour's Enter runs inside it and may ask
    // for the target. When the unit is chasing already, GoToState does nothing and the event alone
    // announces the new target.
    targetData_.emplace(target);
    GoToState(UnitStateType::SEEK_AND_CHASE);
    OnTargetChanged.Invoke(target);
}

// Asking for the current state does not restart it; Awake calls Enter directly for that reason.
void SmartUnit::GoToState(UnitStateType state) {
    // Dying is final; a late death event of an old target cannot bring the unit back.
    if (state == currentState || currentState == UnitStateType::DIE) return;
    Enter(state);
}

void SmartUnit::Enter(UnitStateType state) {
    currentState = state;
    // Moved out first, so during Exit the unit already reports the new state and holds no
    // behaviour. The local pointer keeps the old one alive until the new one has been entered.
    std::shared_ptr<IUnitBehaviour> old = std::move(behaviour_);
    if (old) old->Exit();
    behaviour_ = GetBehaviour(state);
    behaviour_->Enter(*this);
}

// Makes a new object for each entry, so nothing a behaviour remembers carries over to the next
// visit.
std::shared_ptr<IUnitBehaviour> SmartUnit::GetBehaviour(UnitStateType state) {
    switch (state) {
        case UnitStateType::SEEK: return std::make_shared<SeekBehaviour>();
        case UnitStateType::SEEK_AND_CHASE: return std::make_shared<SeekAndChaseBehaviour>();
        case UnitStateType::SEEK_AND_DESTROY: return std::make_shared<SeekAndDestroyBehaviour>();
        case UnitStateType::DIE: return std::make_shared<DieBehaviour>();
        case UnitStateType::LANDING_STAND_UP: return std::make_shared<LandingStandUpBehaviour>();
    }
    throw std::logic_error("Unit state " + std::to_string(static_cast<int>(state)) + " is not implemented");
}

// The subscription is dropped after the state change, so a later death event of the same health no
// longer reaches the unit.
void SmartUnit::Die() {
    GoToState(UnitStateType::DIE);
    if (BQInterfaces::IHealth* health = health_.Get()) health->RemoveOnDead(dieToken_);
}
