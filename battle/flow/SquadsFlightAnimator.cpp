/*
 * Carries fired squads from the gun to the shore. Animate gathers what a flight needs into one
 * Flight and hands it to the Fly routine, which calls Place each frame and Land at the end. Each
 * flight owns its state, so several can run at once; they share only the count of guns in flight,
 * raised in Animate and lowered in Land.
 */
#include "battle/flow/SquadsFlightAnimator.h"

#include <algorithm>

#include "battle/units/BattleHooks.h"
#include "battle/units/UnitAnimator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/pathfinding/GridGraph.h"
#include "engine/pathfinding/NNConstraint.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/camera/CameraController.h"

void SquadsFlightAnimator::Awake() {
    Singleton::Awake();
    // A duplicate must not be listed as a second source.
    if (IsDuplicate()) return;
    DeploymentSources::Add(BQInterfaces::Handle<IDeploymentSource>(static_cast<IDeploymentSource*>(this)));
}

engine::Vector3 SquadsFlightAnimator::GetClosestTraversableNode(const engine::Vector3& position, int tags) {
    auto* graphs = engine::PathfindingSystem::active();
    const engine::GridGraph* main = graphs ? graphs->FindGraph("Main") : nullptr;
    if (!main) return position;
    engine::NNConstraint constraint;
    constraint.graphMask = 1u << main->graphIndex();
    constraint.constrainTags = true;
    // The tags are a bit mask, one bit for each tag the unit may walk on. Without the graph or a
    // matching node the wanted position is used as it is.
    constraint.tags = static_cast<std::uint32_t>(tags);
    const engine::NNInfo nearest = graphs->GetNearest(position, constraint);
    return nearest.node ? nearest.position : position;
}

void SquadsFlightAnimator::Animate(std::shared_ptr<BQInterfaces::ISquad> squad, engine::Vector3 shootingPoint, engine::Vector3 targetPoint) {
    if (!squad) return;
    Flight flight;
    flight.squad = squad;
    // The first live unit speaks for the whole squad: its tags choose the landing node and its
    // scale is the full size for all. With no live unit the tag mask is 1 and the scale is one.
    const BQInterfaces::IUnit* first = nullptr;
    for (const auto& unit : squad->Units())
        if (const BQInterfaces::IUnit* u = unit.Get()) {
            if (!first) first = u;
            flight.units.emplace_back(&u->sceneObject());
        }
    flight.target = GetClosestTraversableNode(targetPoint, first ? first->GetTraversableTags() : 1);
    ++gunsInFlightCount;
    flight.shootingPoint = shootingPoint;
    // Flight time grows with distance: 40 units with a modifier of 0.05 take 2 s.
    flight.flightTime = engine::Vector3::Distance(shootingPoint, flight.target) * flightTimeModifier;
    flight.squadPosition = shootingPoint;
    flight.fullScale = first ? first->transform().localScale() : engine::Vector3::one();
    // The island's centre is the origin, so the negated target points at it and the units land
    // facing inland.
    const engine::Vector3 towardCentre = (-flight.target).normalized();
    flight.targetRotation = engine::Quaternion::LookRotation(towardCentre, engine::Vector3::up());
    // Rotations and deviations are stored in the order of the units and read by the same index. A
    // unit lost in flight keeps its slot, so the others do not shift.
    for (const auto& unit : flight.units) {
        flight.takeOffRotations.push_back(unit->transform().rotation());
        engine::Vector3 deviation = engine::Random::insideUnitSphere();
        // Flattened, the offset is at most 1 unit sideways. Place scales it by progress, so the
        // units leave the gun as one point and spread out towards landing.
        deviation.y = 0.0f;
        flight.deviations.push_back(deviation);
        if (auto* animator = unit->GetComponent<UnitAnimator>()) animator->OnLaunched();
    }
    StartRoutine(Fly(std::move(flight)));
}

void SquadsFlightAnimator::Place(Flight& flight, float t) const {
    // The curve scales the gun's height, and the target's own height plays no part. From a height
    // of 10, a curve value of 0.5 gives 5, and -0.1 is held at 0 instead of going below ground.
    const float height = std::max(flight.shootingPoint.y * flightCurve.Evaluate(t), 0.0f);
    flight.squadPosition = engine::Vector3(engine::Mathf::Lerp(flight.shootingPoint.x, flight.target.x, t), height,
                                           engine::Mathf::Lerp(flight.shootingPoint.z, flight.target.z, t));
    const float c = engine::Mathf::Clamp01(t);
    for (std::size_t i = 0; i < flight.units.size(); ++i) {
        engine::GameObject* unit = flight.units[i].Get();
        if (!unit) continue;
        engine::Transform& body = unit->transform();
        body.SetPosition(flight.squadPosition + flight.deviations[i] * c);
        // Grows from the initial multiplier to full size: with a multiplier of 0.2, halfway gives
        // 0.2 + 0.8 * 0.5 = 0.6.
        body.SetLocalScale(flight.fullScale * (unitsInitialScaleMultiplier + (1.0f - unitsInitialScaleMultiplier) * c));
        body.SetRotation(engine::Quaternion::Slerp(flight.takeOffRotations[i], flight.targetRotation, t));
    }
}

engine::Routine SquadsFlightAnimator::Fly(Flight flight) {
    float t = 0.0f;
    while (true) {
        // Placing comes before the end test, so the pose at t = 1 is applied before the squad
        // lands. The step below is capped at 1, which is what lets the test succeed.
        Place(flight, t);
        if (engine::Mathf::Approximately(t, 1.0f)) break;
        // A flight of no length lands in the next frame.
        t = flight.flightTime > 0.0f ? std::min(t + engine::Time::deltaTime() / flight.flightTime, 1.0f) : 1.0f;
        co_await engine::NextFrame();
    }
    Land(flight);
}

void SquadsFlightAnimator::Land(Flight& flight) {
    // After the end the squad lands asleep: it takes no turns and counts for no side.
    if (!BattleHooks::GameOver()) flight.squad->WakeUp();
    // Lowered before OnSquadLanded is raised, so listeners already see this squad as out of the
    // air.
    --gunsInFlightCount;
    if (Quenth::CameraController::InstanceExists()) Quenth::CameraController::Instance().DoShake(0.5f, 0.2f);
    for (const auto& unit : flight.units)
        if (engine::GameObject* u = unit.Get())
            if (auto* animator = u->GetComponent<UnitAnimator>()) animator->OnLanded();
    OnSquadLanded.InvokeGuarded(flight.squad);
}
