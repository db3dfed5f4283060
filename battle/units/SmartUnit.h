#pragma once
// A unit's brain: a small state machine with one behaviour object per state. It takes targets
// from its squad commander, walks the unit to them with its path-following agent, decides when a
// target is in range (and, for some units, in sight), switches the attacker on and off and
// handles the unit's death. It also sets the unit's radius class and graph tags, which the
// squad's reach checks use.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "battle/units/BQInterfaces.h"
#include "battle/units/IAttack.h"
#include "battle/units/IUnitBehaviour.h"
#include "battle/units/SafeEvent.h"
#include "battle/units/TargetData.h"
#include "battle/units/UnitStateType.h"
#include "engine/scene/Component.h"

namespace engine {
class AIPath;
class CapsuleCollider;
class RVOController;
class Seeker;
}  // namespace engine
class UnitParametersSetter;

class SmartUnit : public engine::Component, public virtual BQInterfaces::IUnit {
public:
    enum class DeathAction : int {
        Destroy = 0,     // the unit's object is destroyed
        Deactivate = 1,  // a motionless corpse stays
    };

    SmartUnit() = default;
    // Copies take the editor's fields only.
    SmartUnit(const SmartUnit& other);

    // Editor-set; unitType and level are also written by the unit's creator.
    ::UnitType unitType = ::UnitType::BoneHound;
    int level = 0;
    UnitStateType initialState = UnitStateType::SEEK;
    UnitStateType currentState = UnitStateType::SEEK;
    float rvoPriority = 0.5f;
    int wallsPenalty = 150000;
    int damagedWallsPenalty = 100000;
    int _manualGridRadius = -1;  // -1: from the body radius
    DeathAction deathAction = DeathAction::Destroy;
    bool lockWhenNotMoving = false;
    bool stopWhenAttacking = false;  // finish the running attack before moving or changing state
    bool raycastForAttack = false;   // also need a clear line to the target before attacking
    static inline const engine::Vector3 groundOffset{0.0f, 0.5f, 0.0f};

    // IUnit and IComponent.
    engine::Transform& transform() const override { return Component::transform(); }
    engine::GameObject& sceneObject() const override { return gameObject(); }
    engine::GameObject* Target() const override;
    ::UnitType GetUnitType() const override { return unitType; }
    void SetUnitType(::UnitType type) override { unitType = type; }
    int Level() const override { return level; }
    void SetLevel(int value) override { level = value; }
    float AttackRadius() const override;
    float Radius() const override { return _radius; }
    int GridRadius() const override { return _gridRadius; }
    engine::Vector3 Position() const override { return _position; }
    BQInterfaces::Handle<BQInterfaces::ISquad> Squad() const override { return squad_; }
    void SetSquad(BQInterfaces::Handle<BQInterfaces::ISquad> squad) override { squad_ = std::move(squad); }
    // Ignored while standing up and for the target the unit already has.
    void SetTarget(engine::GameObject* target) override;
    engine::EventToken AddOnTargetChanged(std::function<void(engine::GameObject*)> handler) override {
        return OnTargetChanged.Add(std::move(handler));
    }
    void RemoveOnTargetChanged(engine::EventToken token) override { OnTargetChanged.Remove(token); }
    engine::EventToken AddOnEngage(BQInterfaces::Action handler) override { return OnEngage.Add(std::move(handler)); }
    void RemoveOnEngage(engine::EventToken token) override { OnEngage.Remove(token); }
    engine::EventToken AddOnDisengage(BQInterfaces::Action handler) override { return OnDisengage.Add(std::move(handler)); }
    void RemoveOnDisengage(engine::EventToken token) override { OnDisengage.Remove(token); }
    // Ground, and the erosion bands a unit of this grid radius fits in.
    int GetTraversableTags() const override;
    std::array<int, 32> GetTagPenalties() const override;

    // The brain's own operations, used by the behaviours.
    void GoToState(UnitStateType state);
    void Engage() { OnEngage.Invoke(); }
    void Disengage() { OnDisengage.Invoke(); }
    // A fresh behaviour for the state; a value outside the states throws.
    static std::shared_ptr<IUnitBehaviour> GetBehaviour(UnitStateType state);
    const std::optional<TargetData>& GetTargetData() const { return targetData_; }
    void ClearTargetData() { targetData_.reset(); }
    float RadiusSqrd() const { return _radius * _radius; }
    float nodeSize() const { return nodeSize_; }
    IUnitBehaviour* CurrentBehaviour() const { return behaviour_.get(); }

    // Parts of the unit's object, none when it lacks them.
    engine::AIPath* Agent() const { return agent_.Get(); }
    engine::Seeker* PathSeeker() const { return seeker_.Get(); }
    engine::RVOController* Avoidance() const { return rvo_.Get(); }
    BQInterfaces::IAttack* Attacker() const { return attacker_.Get(); }
    BQInterfaces::IHealth* HealthPart() const { return health_.Get(); }
    engine::CapsuleCollider* Body() const { return capsule_.Get(); }

    BQInterfaces::SafeEvent<engine::GameObject*> OnTargetChanged;
    BQInterfaces::SafeEvent<> OnEngage;
    BQInterfaces::SafeEvent<> OnDisengage;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Die();
    void Enter(UnitStateType state);

    BQInterfaces::Handle<BQInterfaces::ISquad> squad_;
    std::optional<TargetData> targetData_;
    engine::Vector3 _position;
    float _radius = 0.0f;
    float nodeSize_ = 1.0f;
    int _gridRadius = 0;
    BQInterfaces::Handle<BQInterfaces::IHealth> health_;
    engine::Ref<engine::CapsuleCollider> capsule_;
    engine::Ref<UnitParametersSetter> parameters_;
    engine::Ref<engine::Seeker> seeker_;
    engine::Ref<engine::AIPath> agent_;
    BQInterfaces::Handle<BQInterfaces::IAttack> attacker_;
    engine::Ref<engine::RVOController> rvo_;
    // Held shared: a target's death event may still hold a behaviour the unit has left.
    std::shared_ptr<IUnitBehaviour> behaviour_;
    engine::EventToken dieToken_ = 0;
};
