#pragma once
// Stand-ins that drive the battle sandbox until units have brains and squads commanders: a
// squad that registers with the entity registry and leaves it when its last unit dies, and a
// unit that hands its attacker the nearest living enemy and switches it off at its death.
#include <memory>
#include <vector>

#include "battle/units/BQInterfaces.h"
#include "battle/units/IAttack.h"
#include "battle/units/SafeEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace content::battle {

class SandboxSquad : public BQInterfaces::SharedObject, public BQInterfaces::ISquad, public IUpdatable {
public:
    SandboxSquad(Side side, EntityClass kind) : side_(side), kind_(kind) {}

    // Counts the unit in and follows its death.
    void Join(BQInterfaces::IUnit& unit);
    int LivingUnits() const;

    Side GetSide() const override { return side_; }
    void SetSide(Side side) override { side_ = side; }
    EntityClass Kind() const override { return kind_; }
    EntityType GetEntityType() const override { return EntityType::Unit; }
    // The mean position of the living units.
    engine::Vector3 Position() const override;
    std::vector<BQInterfaces::Handle<BQInterfaces::IUnit>> Units() const override { return units_; }
    std::vector<EntityClass> PriorKinds() const override { return {}; }
    engine::EventToken AddOnDead(BQInterfaces::Action h) override { return onDead_.Add(std::move(h)); }
    void RemoveOnDead(engine::EventToken t) override { onDead_.Remove(t); }
    engine::EventToken AddOnEngage(BQInterfaces::Action) override { return 0; }
    void RemoveOnEngage(engine::EventToken) override {}
    engine::EventToken AddOnDisengage(BQInterfaces::Action) override { return 0; }
    void RemoveOnDisengage(engine::EventToken) override {}
    bool Enabled() const override { return true; }
    void SetEnabled(bool) override {}
    BQInterfaces::Handle<BQInterfaces::ISidedClasable> CurrentTarget() const override { return {}; }
    void Sleep() override {}
    void WakeUp() override {}
    void Update() override {}

private:
    void UnitDied();

    Side side_;
    EntityClass kind_;
    std::vector<BQInterfaces::Handle<BQInterfaces::IUnit>> units_;
    int living_ = 0;
    BQInterfaces::SafeEvent<> onDead_;
};

class SandboxUnit : public engine::Component, public BQInterfaces::IUnit {
public:
    ::UnitType unitType = ::UnitType::Militia;
    int level = 0;

    void Start() override;
    void Update() override;

    engine::Transform& transform() const override { return Component::transform(); }
    engine::GameObject& sceneObject() const override { return gameObject(); }
    engine::GameObject* Target() const override { return target_.Get(); }
    ::UnitType GetUnitType() const override { return unitType; }
    void SetUnitType(::UnitType type) override { unitType = type; }
    int Level() const override { return level; }
    void SetLevel(int value) override { level = value; }
    float AttackRadius() const override;
    float Radius() const override { return 0.4f; }
    int GridRadius() const override { return 0; }
    engine::Vector3 Position() const override;
    BQInterfaces::Handle<BQInterfaces::ISquad> Squad() const override { return squad_; }
    void SetSquad(BQInterfaces::Handle<BQInterfaces::ISquad> squad) override { squad_ = std::move(squad); }
    void SetTarget(engine::GameObject* target) override;
    engine::EventToken AddOnTargetChanged(std::function<void(engine::GameObject*)> h) override {
        return onTargetChanged_.Add(std::move(h));
    }
    void RemoveOnTargetChanged(engine::EventToken t) override { onTargetChanged_.Remove(t); }
    engine::EventToken AddOnEngage(BQInterfaces::Action) override { return 0; }
    void RemoveOnEngage(engine::EventToken) override {}
    engine::EventToken AddOnDisengage(BQInterfaces::Action) override { return 0; }
    void RemoveOnDisengage(engine::EventToken) override {}
    int GetTraversableTags() const override { return 1; }
    std::array<int, 32> GetTagPenalties() const override { return {}; }

private:
    // The nearest living enemy unit or building of the registry, in its order on ties.
    BQInterfaces::Handle<BQInterfaces::IHealth> NearestEnemy() const;

    BQInterfaces::Handle<BQInterfaces::ISquad> squad_;
    BQInterfaces::Handle<BQInterfaces::IAttack> attacker_;
    BQInterfaces::Handle<BQInterfaces::IHealth> aim_;
    engine::Ref<engine::GameObject> target_;
    bool dead_ = false;
    BQInterfaces::SafeEvent<engine::GameObject*> onTargetChanged_;
};

// A squad of `count` units of the type from EntitiesInfo, in a row along x centred on `centre`,
// facing `facing`, on its side's layer and registered. Nothing (logged) for a type without
// template.
std::shared_ptr<SandboxSquad> SpawnSandboxSquad(UnitType type, int level, int count, Side side,
                                                const engine::Vector3& centre, const engine::Vector3& facing,
                                                float spacing = 0.9f);

// Whether a health is still standing.
bool Alive(const BQInterfaces::IHealth* health);

}  // namespace content::battle
