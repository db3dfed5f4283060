#pragma once
// One squad: a plain object the entity registry steps once a frame. It chooses the squad's
// target among the other side's visible entities by its unit's target priorities and by
// distance, checks that the target can be reached before committing to it (or attacks the wall
// in the way), hands targets to its units, hits back at a squad that attacks it, counts its
// engaged units and reports the squad's death.
#include <memory>
#include <optional>
#include <vector>

#include "battle/units/BQInterfaces.h"
#include "battle/units/SafeEvent.h"
#include "battle/units/TargetReachabilityCalculator.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "foundation/enums/WeaponType.h"

namespace GameCore {
class AttackData;
}

namespace Kelmora {

class SquadCommander : public BQInterfaces::SharedObject,
                       public virtual BQInterfaces::ISquad,
                       public IUpdatable,
                       public virtual BQInterfaces::IMortal {
public:
    using Entity = BQInterfaces::Handle<BQInterfaces::ISidedClasable>;
    // The unit objects the creator made; the squad takes dead units out of this very list.
    using UnitObjects = std::shared_ptr<std::vector<engine::Ref<engine::GameObject>>>;

    static constexpr float minAggressionRadius = 15.0f;
    static constexpr float targetChangeDistanceThreshold = 4.0f;

    // Registers the squad, as visible or not, and wires its units. A squad made after the
    // battle has ended stops its units at once and does nothing more.
    static std::shared_ptr<SquadCommander> Create(UnitObjects addedUnits, Side side, ::UnitType unitType, bool enabled, bool visible);
    ~SquadCommander() override;

    // ISquad, ISidedClasable, IUpdatable, IMortal.
    std::vector<BQInterfaces::Handle<BQInterfaces::IUnit>> Units() const override { return units; }
    std::vector<EntityClass> PriorKinds() const override { return _priorKinds; }
    engine::EventToken AddOnDead(BQInterfaces::Action handler) override { return OnDead.Add(std::move(handler)); }
    void RemoveOnDead(engine::EventToken token) override { OnDead.Remove(token); }
    engine::EventToken AddOnEngage(BQInterfaces::Action handler) override { return OnEngage.Add(std::move(handler)); }
    void RemoveOnEngage(engine::EventToken token) override { OnEngage.Remove(token); }
    engine::EventToken AddOnDisengage(BQInterfaces::Action handler) override { return OnDisengage.Add(std::move(handler)); }
    void RemoveOnDisengage(engine::EventToken token) override { OnDisengage.Remove(token); }
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    // The committed target; none once it died or went.
    Entity CurrentTarget() const override;
    void Sleep() override;
    void WakeUp() override;
    // The mean of the units' positions, worked out at most once a frame.
    engine::Vector3 Position() const override;
    Side GetSide() const override { return side; }
    void SetSide(Side value) override { side = value; }
    EntityClass Kind() const override { return kind; }
    EntityType GetEntityType() const override { return EntityType::Unit; }
    void Update() override;

    // The end of the battle: brains and agents go, attackers stop; the squad stays registered.
    void StopUnits();
    ::UnitType GetUnitType() const { return unitType; }
    int NumberOfUnitsEngaged() const { return _numberOfUnitsEngaged; }
    bool Engaged() const { return _engaged; }
    float AggressionRadiusSqrd() const;
    ::WeaponType GetWeaponType() const { return weaponType; }
    EntityType LastTargetEntityType() const { return lastTargetEntityType; }
    bool Aggred() const { return aggred; }
    bool IsBeingAttacked() const { return isBeingAttacked; }
    bool CurrentTargetIsObstacle() const { return currentTargetIsObstacle; }
    const TargetReachabilityCalculator* ReachabilityCalculator() const { return targetReachabilityCalculator.get(); }
    // Target choice as the step runs it: whether to check a (new) target, and which.
    bool FindTarget(Entity& target);
    // Debug line "{side} {type} {message}", with the enemy's type when one is given.
    void Log(const std::string& message, const BQInterfaces::ISidedClasable* enemy = nullptr) const;

    BQInterfaces::SafeEvent<> OnDead;
    BQInterfaces::SafeEvent<> OnEngage;
    BQInterfaces::SafeEvent<> OnDisengage;

private:
    SquadCommander() = default;
    void Construct(bool visible);
    void WireUnit(engine::GameObject& object);
    void RunReachCalc(const Entity& target);
    void OnReachCalculated(bool inReach, engine::Ref<engine::GameObject> obstacle);
    void SelectTarget(const Entity& target);
    void SetTargets();
    void HandleBeingAttacked(const GameCore::AttackData& hit);
    void SelectAttackingSquad(const BQInterfaces::Handle<BQInterfaces::ISquad>& squad);
    void SetEngaged(bool engaged);
    void UnitEngaged();
    void UnitDisengaged();
    void UnitDied(engine::Ref<engine::GameObject> object, BQInterfaces::Handle<BQInterfaces::IUnit> unit);
    void TryRerunReachCalculation();
    void DropCleaningSubscription();
    // Registered, or for a squad not yet dead: the object still counts as a target.
    static bool Alive(const Entity& entity);
    static float Distance(const engine::Vector3& a, const engine::Vector3& b);
    bool Unreachable(const Entity& entity) const;
    std::weak_ptr<SquadCommander> Self() { return std::static_pointer_cast<SquadCommander>(shared_from_this()); }

    // A death subscription on one entity, taken back only while that entity is alive.
    struct Watch {
        Entity entity;
        engine::EventToken token = 0;
    };
    void Unwatch(Watch& watch);
    Watch WatchDeath(const Entity& entity, void (SquadCommander::*handler)());
    void HandleTargetDeath();
    void HandleTargetBehindObstacleDeath();
    void HandleAttackingSquadDeath();

    Side side = Side::Friend;
    EntityClass kind = EntityClass::Warrior;
    std::vector<EntityClass> _priorKinds;
    ::UnitType unitType = ::UnitType::BoneHound;
    int level = 0;
    std::vector<BQInterfaces::Handle<BQInterfaces::IUnit>> units;
    UnitObjects addedUnits;
    bool aggred = false;
    int _numberOfUnitsEngaged = 0;
    bool _engaged = false;
    std::unique_ptr<TargetReachabilityCalculator> targetReachabilityCalculator;
    Entity tempTarget;
    Entity _currentTarget;
    engine::Ref<engine::GameObject> currentTargetObject;
    bool currentTargetIsObstacle = false;
    Entity targetBehingObstacle;
    bool isBeingAttacked = false;
    BQInterfaces::Handle<BQInterfaces::ISquad> attackingSquad;
    mutable std::int64_t lastFrameRecalculatedPosition = -1;
    mutable engine::Vector3 _position;
    bool enabled_ = false;
    ::WeaponType weaponType = ::WeaponType::Sword;
    EntityType lastTargetEntityType = EntityType::Unit;

    Watch currentTargetWatch_;
    std::vector<Watch> blockedWatches_;    // earlier blocked candidates keep theirs
    std::vector<Watch> attackingWatches_;  // earlier attacking squads keep theirs
    std::vector<Entity> unreachable_;      // candidates no way leads to, until the next clearing
    engine::EventToken cleaningToken_ = 0;
    bool cleaningSubscribed_ = false;
    bool stopped_ = false;
};

}  // namespace Kelmora
