/*
 * Runs a squad as a loop of choosing, checking and committing. Update asks FindTarget for a
 * candidate, RunReachCalc starts a reach check on it, and the answer comes back through
 * OnReachCalculated, which may commit it with SelectTarget. SetTargets then passes the committed
 * target to the units on each step, whether or not a check is running. Between steps, events from
 * units, targets and the graph change the same state. Those callbacks hold only a weak pointer to
 * the squad, so a subscription neither keeps it alive nor calls into a dead one.
 */
#include "battle/units/SquadCommander.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analytics/Analytic.h"
#include "analytics/events/BattleEvents.h"
#include "battle/units/AttackData.h"
#include "battle/units/BattleBuilding.h"
#include "battle/units/BattleHooks.h"
#include "battle/units/Entities.h"
#include "battle/units/IAttack.h"
#include "battle/units/IHealth.h"
#include "battle/units/SKVGraphUpdater.h"
#include "battle/units/SidedData.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/pathfinding/RVOController.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/config/WeaponTypes.h"

namespace Kelmora {

using BQInterfaces::Handle;
using BQInterfaces::IMortal;
using BQInterfaces::ISidedClasable;
using BQInterfaces::ISquad;
using BQInterfaces::IUnit;

namespace {

// The index of a kind among the priorities, or -1.
int IndexOf(const std::vector<EntityClass>& kinds, EntityClass kind) {
    const auto it = std::find(kinds.begin(), kinds.end(), kind);
    return it == kinds.end() ? -1 : static_cast<int>(it - kinds.begin());
}

// Gives null for an entity that is not a Component, such as a squad. SetTargets handles squads
// separately and picks one of their units instead.
engine::GameObject* ObjectOf(const ISidedClasable* entity) {
    const auto* component = dynamic_cast<const engine::Component*>(entity);
    return component ? &component->gameObject() : nullptr;
}

}  // namespace

std::shared_ptr<SquadCommander> SquadCommander::Create(UnitObjects addedUnits, Side side, ::UnitType unitType, bool enabled,
                                                       bool visible) {
    // A shared_ptr must own the squad before Construct runs, because Construct and WireUnit call
    // shared_from_this. This is why the work is not done in the constructor.
    std::shared_ptr<SquadCommander> squad(new SquadCommander());
    // A null list becomes an empty one, so the rest of the code can dereference addedUnits without
    // checking.
    squad->addedUnits = addedUnits ? std::move(addedUnits) : std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
    squad->unitType = unitType;
    squad->enabled_ = enabled;
    squad->side = side;
    squad->Construct(visible);
    return squad;
}

SquadCommander::~SquadCommander() {
    DropCleaningSubscription();
    Unwatch(currentTargetWatch_);
    for (Watch& w : blockedWatches_) Unwatch(w);
    for (Watch& w : attackingWatches_) Unwatch(w);
}

void SquadCommander::Construct(bool visible) {
    for (const auto& object : *addedUnits)
        if (engine::GameObject* go = object.Get()) WireUnit(*go);
    // The first object stands for the whole squad: its level becomes the squad's, and its radius
    // and graph tags later set up the reach check.
    IUnit* first = nullptr;
    if (!addedUnits->empty())
        if (engine::GameObject* go = addedUnits->front().Get()) first = go->GetComponent<IUnit>();
    level = first ? first->Level() : 0;

    const auto config = Configs::Instance().GetUnitOrTitan(unitType, 0);
    if (config) {
        // The order of these two pushes is the ranking FindTarget uses, with the first target kind
        // preferred over the second.
        if (const auto t = config->GetTarget1()) _priorKinds.push_back(*t);
        if (const auto t = config->GetTarget2()) _priorKinds.push_back(*t);
        kind = config->GetEntityClass();
    }
    weaponType = WeaponTypes::GetWeaponType(unitType);

    if (Quenth::Entities::InstanceExists()) {
        auto& registry = Quenth::Entities::Instance();
        registry.AddEntity(std::static_pointer_cast<ISidedClasable>(std::static_pointer_cast<SquadCommander>(shared_from_this())));
        registry.ChangeEntityVisibility(*this, visible);
    }
    // The cleaning event is static and outlives squads, so a shared pointer here would keep this
    // squad alive for as long as it stayed subscribed.
    std::weak_ptr<SquadCommander> self = Self();
    cleaningToken_ = SKVGraphUpdater::OnCleaningStart.Add([self] {
        if (auto squad = self.lock()) squad->TryRerunReachCalculation();
    });
    cleaningSubscribed_ = true;

    // This comes after the subscription because StopUnits also takes that subscription back.
    if (BattleHooks::GameOver()) {
        StopUnits();
        return;
    }
    // With no first unit or no config there is no calculator, and Update then never looks for a
    // target.
    if (!first || !config) return;
    targetReachabilityCalculator = std::make_unique<TargetReachabilityCalculator>(
        config->GetAttackDistance(level), first->Radius(), config->GetAttackRangeType(), first->GetTagPenalties(),
        first->GridRadius() != 0, first->GetTraversableTags());
}

void SquadCommander::WireUnit(engine::GameObject& object) {
    if (const auto sided = Scriptables::GetScriptable<SidedData>()) object.SetLayer(sided->unitLayer[side]);
    std::weak_ptr<SquadCommander> self = Self();
    if (auto* unit = object.GetComponent<IUnit>()) {
        unit->SetSquad(Handle<ISquad>(static_cast<ISquad*>(this)));
        units.emplace_back(unit);
        unit->AddOnEngage([self] {
            if (auto squad = self.lock()) squad->UnitEngaged();
        });
        unit->AddOnDisengage([self] {
            if (auto squad = self.lock()) squad->UnitDisengaged();
        });
    }
    // The object and unit handles are captured now so that UnitDied can find the matching list
    // entries without searching the dying object for its parts.
    if (auto* health = object.GetComponent<BQInterfaces::IHealth>()) {
        engine::Ref<engine::GameObject> ref(&object);
        Handle<IUnit> unit(object.GetComponent<IUnit>());
        health->AddOnDead([self, ref, unit] {
            if (auto squad = self.lock()) squad->UnitDied(ref, unit);
        });
        health->AddOnDamageDetailed([self](const GameCore::AttackData& hit) {
            if (auto squad = self.lock()) squad->HandleBeingAttacked(hit);
        });
    }
}

engine::Vector3 SquadCommander::Position() const {
    const std::int64_t frame = engine::Time::frameCount();
    // Later calls in the same frame get the stored mean, even if a unit has moved or died since.
    // With no living unit the result is the zero vector.
    if (frame == lastFrameRecalculatedPosition) return _position;
    lastFrameRecalculatedPosition = frame;
    engine::Vector3 sum;
    int n = 0;
    for (const auto& unit : units)
        if (const IUnit* u = unit.Get()) {
            sum += u->Position();
            ++n;
        }
    _position = n ? sum / static_cast<float>(n) : sum;
    return _position;
}

float SquadCommander::AggressionRadiusSqrd() const {
    const IUnit* first = units.empty() ? nullptr : units.front().Get();
    // The floor of 15 applies to short-range units and to a squad without units: an attack radius
    // of 3 gives 225, one of 20 gives 400.
    const float r = std::max(first ? first->AttackRadius() : 0.0f, minAggressionRadius);
    return r * r;
}

bool SquadCommander::Alive(const Entity& entity) {
    const ISidedClasable* e = entity.Get();
    // A handle that still resolves is not enough while a registry exists: the entity must also be
    // registered, so one already taken out no longer counts as a target.
    return e && (!Quenth::Entities::InstanceExists() || Quenth::Entities::Instance().IsRegistered(*e));
}

// A dead target is hidden from callers here, though _currentTarget itself may still hold it.
SquadCommander::Entity SquadCommander::CurrentTarget() const { return Alive(_currentTarget) ? _currentTarget : Entity(); }

float SquadCommander::Distance(const engine::Vector3& a, const engine::Vector3& b) { return (a - b).magnitude(); }

bool SquadCommander::Unreachable(const Entity& entity) const {
    return std::any_of(unreachable_.begin(), unreachable_.end(), [&](const Entity& e) { return e == entity; });
}

void SquadCommander::Update() {
    if (units.empty()) return;
    if (isBeingAttacked) {
        const ISquad* attacker = attackingSquad.Get();
        // The squad counts as under attack only while the attacker still targets it. The cast
        // gives the whole object's address, since base pointers of one object can differ under
        // multiple inheritance.
        isBeingAttacked = attacker && attacker->CurrentTarget().Names(dynamic_cast<const void*>(this));
    }
    if (targetReachabilityCalculator && !targetReachabilityCalculator->Calculating()) {
        Entity target;
        // When the way to this candidate is already known to be blocked, asking again each step
        // would repeat the same answer. TryRerunReachCalculation asks again once the graph is
        // being cleaned.
        if (FindTarget(target) && !(currentTargetIsObstacle && target == targetBehingObstacle)) RunReachCalc(target);
    }
    SetTargets();
}

bool SquadCommander::FindTarget(Entity& target) {
    target = Entity();
    if (!Quenth::Entities::InstanceExists()) return false;
    const auto candidates = Quenth::Entities::Instance().GetSidedVisibleEntities(side == Side::Friend ? Side::Enemy : Side::Friend);
    int bestPriority = std::numeric_limits<int>::max();
    float bestD2 = std::numeric_limits<float>::max();
    Entity best;
    const engine::Vector3 here = Position();
    for (const Entity& candidate : candidates) {
        const ISidedClasable* e = candidate.Get();
        if (!e || Unreachable(candidate)) continue;
        // Enemy squads never pick buildings here, only the other side's units.
        if (side == Side::Enemy && e->GetEntityType() == EntityType::Building) continue;
        const int listed = IndexOf(_priorKinds, e->Kind());
        // Unlisted kinds rank just after the listed ones: with two priorities the listed kinds get
        // 0 and 1 and the rest get 2. Unlisted DefBuildings are left out altogether.
        const int priority = listed < 0 ? static_cast<int>(_priorKinds.size()) : listed;
        if (listed < 0 && e->Kind() == EntityClass::DefBuildings) continue;
        const float d2 = (here - e->Position()).sqrMagnitude();
        // An Enemy squad stays passive until a candidate comes within its aggression radius. At
        // the minimum of 15 the limit is 225, so a candidate 16 away (256) is skipped, while one
        // 14 away (196) sets aggred. From then on distance no longer excludes anyone, including
        // later candidates in this same loop.
        if (side == Side::Enemy && d2 > AggressionRadiusSqrd() && !aggred) continue;
        aggred = true;
        // Rank decides first and distance only breaks ties, so a far candidate of rank 0 beats a
        // near one of rank 1.
        if (priority < bestPriority || (priority == bestPriority && d2 < bestD2)) {
            bestPriority = priority;
            bestD2 = d2;
            best = candidate;
        }
    }
    target = best;
    // Hitting back replaces only a choice of unlisted kind; a candidate from the priority list is
    // kept even under attack.
    if (target && isBeingAttacked && IndexOf(_priorKinds, target->Kind()) < 0) {
        const ISquad* attacker = attackingSquad.Get();
        if (attacker && !attacker->Units().empty()) {
            target = attackingSquad;
            return true;
        }
        isBeingAttacked = false;
    }
    const Entity current = CurrentTarget();
    if (target == current) return false;
    if (!current) return static_cast<bool>(target);
    const int k = IndexOf(_priorKinds, current->Kind());
    // A better rank than that of a listed current target wins at any distance, for example rank 0
    // over rank 1.
    if (bestPriority < k) return static_cast<bool>(target);
    // Otherwise the new candidate must be nearer by more than 4, which stops the squad from
    // swinging between targets at similar distances. With the current one at 12, a candidate at 9
    // gains 3 and is refused, while one at 7 gains 5 and is taken.
    return target && Distance(here, current->Position()) - std::sqrt(bestD2) > targetChangeDistanceThreshold;
}

void SquadCommander::RunReachCalc(const Entity& target) {
    // The callback brings only the verdict and the obstacle, so the candidate it belongs to is
    // remembered here for OnReachCalculated.
    tempTarget = target;
    const ISidedClasable* e = target.Get();
    if (!e || !targetReachabilityCalculator) return;
    std::weak_ptr<SquadCommander> self = Self();
    targetReachabilityCalculator->RunReachabilityCheck(Position(), e->Position(), ObjectOf(e),
                                                       [self](bool inReach, engine::Ref<engine::GameObject> obstacle) {
                                                           if (auto squad = self.lock()) squad->OnReachCalculated(inReach, obstacle);
                                                       });
}

void SquadCommander::OnReachCalculated(bool inReach, engine::Ref<engine::GameObject> obstacle) {
    // The candidate died while its check ran: forget the answer; the next step chooses again.
    if (!Alive(tempTarget)) {
        tempTarget.Reset();
        return;
    }
    currentTargetIsObstacle = !inReach;
    targetBehingObstacle = tempTarget;
    if (tempTarget.As<IMortal>()) {
        auto same = [&](const Watch& w) { return w.entity == tempTarget; };
        // Any earlier watch on this candidate goes first, so repeated checks of one blocked target
        // do not pile up subscriptions. Unwatch empties the entry, and the erase below then
        // removes the empty ones.
        for (Watch& w : blockedWatches_)
            if (same(w)) Unwatch(w);
        blockedWatches_.erase(std::remove_if(blockedWatches_.begin(), blockedWatches_.end(), [](const Watch& w) { return !w.entity; }),
                              blockedWatches_.end());
        if (!inReach) blockedWatches_.push_back(WatchDeath(tempTarget, &SquadCommander::HandleTargetBehindObstacleDeath));
    }
    if (inReach) {
        SelectTarget(tempTarget);
        return;
    }
    if (!obstacle) {
        // No way at all: pass over this candidate until a footprint is cleared.
        unreachable_.push_back(tempTarget);
        return;
    }
    // Only a Friend squad turns on the blocker; an Enemy squad keeps the target it had. A blocker
    // that is not a sided entity leaves the squad with no target.
    if (side == Side::Friend) {
        auto* blocker = obstacle->GetComponent<ISidedClasable>();
        SelectTarget(blocker ? Entity(blocker) : Entity());
    }
}

void SquadCommander::SelectTarget(const Entity& target) {
    // The old watch must go before the target changes. HandleTargetDeath does not ask who died, so
    // the former target's death would otherwise clear the new one.
    Unwatch(currentTargetWatch_);
    if (target.As<IMortal>()) currentTargetWatch_ = WatchDeath(target, &SquadCommander::HandleTargetDeath);
    _currentTarget = target;
    // Selecting nothing leaves the last entity type as it was.
    if (const ISidedClasable* e = target.Get()) lastTargetEntityType = e->GetEntityType();
    currentTargetObject = ObjectOf(target.Get());
}

void SquadCommander::SetTargets() {
    const Entity current = CurrentTarget();
    if (!current) return;
    if (const auto squad = current.As<ISquad>()) {
        std::vector<IUnit*> theirs;
        for (const auto& unit : squad->Units())
            if (IUnit* u = unit.Get()) theirs.push_back(u);
        // A squad with no units left cannot be attacked. Dropping the obstacle flag as well lets
        // Update check the next candidate even if it was the blocked one.
        if (theirs.empty()) {
            _currentTarget.Reset();
            currentTargetIsObstacle = false;
            return;
        }
        for (const auto& mine : units) {
            IUnit* u = mine.Get();
            if (!u) continue;
            // Each unit takes the enemy unit nearest to itself, so members of one squad may fight
            // different opponents. The list is not empty here, and starting from infinity lets the
            // first finite distance win.
            IUnit* nearest = nullptr;
            float bestD2 = std::numeric_limits<float>::infinity();
            for (IUnit* t : theirs) {
                const float d2 = (u->Position() - t->Position()).sqrMagnitude();
                if (d2 < bestD2) {
                    bestD2 = d2;
                    nearest = t;
                }
            }
            u->SetTarget(&nearest->sceneObject());
        }
        return;
    }
    engine::GameObject* object = currentTargetObject.Get();
    for (const auto& mine : units)
        if (IUnit* u = mine.Get()) u->SetTarget(object);
}

void SquadCommander::HandleBeingAttacked(const GameCore::AttackData& hit) {
    const IUnit* source = hit.GetAttackSource().Get();
    if (!source) return;
    const Handle<ISquad> squad = source->Squad();
    const ISquad* s = squad.Get();
    if (!s) return;
    // Nothing changes when the hit comes from the squad already targeted or already recorded as
    // the attacker.
    if (CurrentTarget() == squad || attackingSquad == squad) return;
    if (isBeingAttacked) {
        const engine::Vector3 here = Position();
        // While one attacker is recorded, another replaces it only if it is nearer by more than 4:
        // with the first at 10, a second at 7 is ignored and one at 5 takes over.
        if (const ISquad* attacker = attackingSquad.Get();
            attacker && !(Distance(here, attacker->Position()) - Distance(here, s->Position()) > targetChangeDistanceThreshold))
            return;
    }
    SelectAttackingSquad(squad);
}

void SquadCommander::SelectAttackingSquad(const Handle<ISquad>& squad) {
    isBeingAttacked = true;
    attackingSquad = squad;
    // An attacker that returns after another took its place may still be watched from before, so
    // its old entry is removed before a new one is added.
    for (Watch& w : attackingWatches_)
        if (w.entity == Entity(squad)) Unwatch(w);
    attackingWatches_.erase(std::remove_if(attackingWatches_.begin(), attackingWatches_.end(), [](const Watch& w) { return !w.entity; }),
                            attackingWatches_.end());
    attackingWatches_.push_back(WatchDeath(Entity(squad), &SquadCommander::HandleAttackingSquadDeath));
}

SquadCommander::Watch SquadCommander::WatchDeath(const Entity& entity, void (SquadCommander::*handler)()) {
    Watch w;
    IMortal* mortal = entity.As<IMortal>().Get();
    // An entity that cannot die yields an empty watch, which Unwatch accepts and does nothing
    // with.
    if (!mortal) return w;
    std::weak_ptr<SquadCommander> self = Self();
    w.entity = entity;
    w.token = mortal->AddOnDead([self, handler] {
        if (auto squad = self.lock()) (squad.get()->*handler)();
    });
    return w;
}

void SquadCommander::Unwatch(Watch& watch) {
    if (IMortal* mortal = watch.entity.As<IMortal>().Get()) mortal->RemoveOnDead(watch.token);
    // Resetting the watch makes a second Unwatch harmless and marks the entry for the callers'
    // erase.
    watch = Watch();
}

void SquadCommander::HandleTargetDeath() { _currentTarget.Reset(); }

void SquadCommander::HandleTargetBehindObstacleDeath() {
    currentTargetIsObstacle = false;
    targetBehingObstacle.Reset();
}

void SquadCommander::HandleAttackingSquadDeath() { isBeingAttacked = false; }

void SquadCommander::SetEngaged(bool engaged) {
    // Repeated calls with the same value raise no event, so listeners hear only changes. The flag
    // is set after the handlers run, so a handler that reads Engaged() still sees the old value.
    if (engaged == _engaged) return;
    if (engaged) OnEngage.Invoke();
    else OnDisengage.Invoke();
    _engaged = engaged;
}

void SquadCommander::UnitEngaged() {
    SetEngaged(true);
    ++_numberOfUnitsEngaged;
}

void SquadCommander::UnitDisengaged() {
    --_numberOfUnitsEngaged;
    // Only the last unit to stop ends the squad's engagement. If two units engage, OnEngage fires
    // once; the first to disengage brings the count to 1 silently, and the second brings it to 0
    // and fires OnDisengage.
    if (_numberOfUnitsEngaged == 0) SetEngaged(false);
}

void SquadCommander::UnitDied(engine::Ref<engine::GameObject> object, Handle<IUnit> unit) {
    auto& list = *addedUnits;
    if (auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<engine::GameObject>& o) { return o == object; });
        it != list.end())
        list.erase(it);
    // Kills are entered one unit at a time, with the squad's level standing in when the unit's
    // handle is empty.
    if (side == Side::Enemy)
        if (IKillLedger* ledger = BattleHooks::KillLedger()) ledger->AddUnit(unitType, unit ? unit->Level() : level);
    // This also sweeps out handles whose units have gone for other reasons.
    units.erase(std::remove_if(units.begin(), units.end(), [&](const Handle<IUnit>& u) { return !u || u == unit; }), units.end());
    // The squad's death depends on the list of objects, not on units, so an added object without
    // an IUnit also keeps it alive until it dies.
    if (!list.empty()) return;
    if (side == Side::Enemy) Analytics::Analytic::FireEvent(Analytics::Events::Battle::EnemySquadDestroyedEvent(unitType, level));
    else Analytics::Analytic::FireEvent(Analytics::Events::Battle::FriendSquadDestroyed(unitType, level));
    DropCleaningSubscription();
    // The registry may hold the last share of this squad: keep it alive to the end of the call.
    const std::shared_ptr<SquadCommander> keep = std::static_pointer_cast<SquadCommander>(shared_from_this());
    // The squad leaves the registry before OnDead fires, so listeners that test it with Alive
    // already see it as gone.
    if (Quenth::Entities::InstanceExists()) Quenth::Entities::Instance().RemoveEntity(*this);
    OnDead.Invoke();
    // A squad that dies while units still count as engaged reports the end of the fight here, so
    // listeners are not left waiting for it.
    if (_numberOfUnitsEngaged != 0) OnDisengage.Invoke();
}

void SquadCommander::Sleep() {
    for (const auto& unit : units) {
        const IUnit* u = unit.Get();
        if (!u) continue;
        engine::GameObject& object = u->sceneObject();
        if (auto* agent = object.GetComponent<engine::AIPath>()) {
            // WakeUp sets these same agent flags back, so a change to one of the two methods needs
            // its match in the other.
            agent->constrainInsideGraph = false;
            agent->canMove = false;
            agent->SetEnabled(false);
        }
        // A sleeping squad neither costs nor pushes anything in local avoidance.
        if (auto* rvo = object.GetComponent<engine::RVOController>()) rvo->SetEnabled(false);
    }
    enabled_ = false;
}

void SquadCommander::WakeUp() {
    for (const auto& unit : units) {
        const IUnit* u = unit.Get();
        if (!u) continue;
        engine::GameObject& object = u->sceneObject();
        if (auto* agent = object.GetComponent<engine::AIPath>()) {
            agent->SetEnabled(true);
            agent->constrainInsideGraph = true;
            agent->canMove = true;
        }
        if (auto* rvo = object.GetComponent<engine::RVOController>()) rvo->SetEnabled(true);
        if (auto* animator = object.GetComponent<engine::Animator>()) animator->SetEnabled(true);
    }
    // Making the squad visible lets the other side's FindTarget consider it, which matters for a
    // squad created hidden.
    if (Quenth::Entities::InstanceExists()) Quenth::Entities::Instance().ChangeEntityVisibility(*this, true);
    enabled_ = true;
}

void SquadCommander::StopUnits() {
    for (const auto& unit : units) {
        IUnit* u = unit.Get();
        if (!u) continue;
        engine::GameObject& object = u->sceneObject();
        // The brain is switched off as well as destroyed, so it is already disabled while the rest
        // of the unit is being shut down.
        if (auto* brain = dynamic_cast<engine::Component*>(u)) {
            brain->SetEnabled(false);
            engine::Destroy(*brain);
        }
        if (auto* agent = object.GetComponent<engine::AIPath>()) engine::Destroy(*agent);
        // Nothing is hit after the end.
        if (auto* attacker = object.GetComponent<BQInterfaces::IAttack>()) attacker->SetAttack(false);
        engine::tween::KillAll(engine::tween::TweenTarget(&object.transform()), false);
    }
    OnDisengage.Invoke();
    // With no units left, Update and TryRerunReachCalculation return at once, so the squad stays
    // registered but idle.
    units.clear();
    stopped_ = true;
    DropCleaningSubscription();
}

void SquadCommander::TryRerunReachCalculation() {
    if (units.empty() || !targetReachabilityCalculator) return;
    // Clearing a footprint may open a way, so candidates written off earlier become eligible
    // again. If a wall was in the way, the target behind it is checked again right away.
    unreachable_.clear();
    if (currentTargetIsObstacle && Alive(targetBehingObstacle)) RunReachCalc(targetBehingObstacle);
}

void SquadCommander::DropCleaningSubscription() {
    // A squad's death, StopUnits and the destructor may each come here for the same squad; the
    // flag makes the calls after the first do nothing.
    if (!cleaningSubscribed_) return;
    SKVGraphUpdater::OnCleaningStart.Remove(cleaningToken_);
    cleaningSubscribed_ = false;
}

void SquadCommander::Log(const std::string& message, const ISidedClasable* enemy) const {
    if (!enemy) {
        engine::Debug::Log("{0} {1} {2}", EnumName(side), EnumName(unitType), message);
        return;
    }
    // The type stays empty for an enemy that is neither a squad nor a BattleBuilding.
    std::string enemyType;
    if (const auto* squad = dynamic_cast<const SquadCommander*>(enemy)) enemyType = std::string(EnumName(squad->unitType));
    else if (const auto* building = dynamic_cast<const BattleBuilding*>(enemy)) enemyType = std::string(EnumName(building->GetBuildingType()));
    engine::Debug::Log("{0} {1} {2} enemy: {3}", EnumName(side), EnumName(unitType), message, enemyType);
}

}  // namespace Kelmora
