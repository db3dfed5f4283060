/*
 * Implements the squad and unit interfaces over public fields, which a test sets directly and the
 * getters read back. A unit reaches its squad through a handle and a squad lists its units in a
 * vector, but neither side updates the other, so a test that needs both links must set both. Only
 * the squad's death event keeps its handlers. The other events drop theirs, so code waiting for an
 * engage, a disengage or a change of target is never called back.
 */
#pragma once
// Small stand-ins for the battle tests: a plain squad the registry steps, and a unit component
// that only answers what the attackers, animators and binders ask of a unit.
#include <memory>
#include <vector>

#include "battle/units/BQInterfaces.h"
#include "battle/units/SafeEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace battle_test {

class FakeSquad : public BQInterfaces::SharedObject, public BQInterfaces::ISquad, public IUpdatable {
public:
    // Needs no scene object, so a test can own it through a shared pointer and hand out handles to
    // it.
    explicit FakeSquad(Side side = Side::Friend, EntityType type = EntityType::Unit) : side(side), type(type) {}

    Side side;
    EntityType type;
    bool enabled = true;
    int steps = 0;
    // Runs inside Update after the count has gone up, so the hook reads 1 in steps at the first
    // call. It may be left empty.
    std::function<void()> onStep;
    std::vector<BQInterfaces::Handle<BQInterfaces::IUnit>> units;

    Side GetSide() const override { return side; }
    void SetSide(Side s) override { side = s; }
    EntityClass Kind() const override { return EntityClass::Infantry; }
    EntityType GetEntityType() const override { return type; }
    // Stays at the origin wherever the listed units stand.
    engine::Vector3 Position() const override { return {}; }
    std::vector<BQInterfaces::Handle<BQInterfaces::IUnit>> Units() const override { return units; }
    std::vector<EntityClass> PriorKinds() const override { return {}; }
    engine::EventToken AddOnDead(BQInterfaces::Action h) override { return dead.Add(std::move(h)); }
    void RemoveOnDead(engine::EventToken t) override { dead.Remove(t); }
    // Drops the handler and returns 0 as the token, which the matching remove ignores.
    engine::EventToken AddOnEngage(BQInterfaces::Action) override { return 0; }
    void RemoveOnEngage(engine::EventToken) override {}
    engine::EventToken AddOnDisengage(BQInterfaces::Action) override { return 0; }
    void RemoveOnDisengage(engine::EventToken) override {}
    // Update does not look at this flag, so whether a disabled squad is stepped is up to the
    // caller.
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool e) override { enabled = e; }
    BQInterfaces::Handle<BQInterfaces::ISidedClasable> CurrentTarget() const override { return {}; }
    void Sleep() override {}
    void WakeUp() override {}
    void Update() override {
        ++steps;
        if (onStep) onStep();
    }

    // Nothing in this class raises it. It is public so that a test can raise the squad's death
    // itself.
    BQInterfaces::SafeEvent<> dead;
};

// A unit with a type, a level, a squad and a target object.
class FakeUnit : public engine::Component, public BQInterfaces::IUnit {
public:
    ::UnitType type = ::UnitType::Legionary;
    int level = 0;
    BQInterfaces::Handle<BQInterfaces::ISquad> squad;
    engine::Ref<engine::GameObject> target;

    // The qualifier is needed: a plain transform() here would name this override and call itself
    // without end.
    engine::Transform& transform() const override { return Component::transform(); }
    engine::GameObject& sceneObject() const override { return gameObject(); }
    engine::GameObject* Target() const override { return target.Get(); }
    ::UnitType GetUnitType() const override { return type; }
    void SetUnitType(::UnitType t) override { type = t; }
    int Level() const override { return level; }
    void SetLevel(int l) override { level = l; }
    float AttackRadius() const override { return 0; }
    float Radius() const override { return 0.4f; }
    int GridRadius() const override { return 0; }
    engine::Vector3 Position() const override { return Component::transform().position(); }
    BQInterfaces::Handle<BQInterfaces::ISquad> Squad() const override { return squad; }
    void SetSquad(BQInterfaces::Handle<BQInterfaces::ISquad> s) override { squad = std::move(s); }
    // Stores the target without telling anyone, in keeping with the subscription below, which
    // keeps no handler.
    void SetTarget(engine::GameObject* t) override { target = t; }
    engine::EventToken AddOnTargetChanged(std::function<void(engine::GameObject*)>) override { return 0; }
    void RemoveOnTargetChanged(engine::EventToken) override {}
    engine::EventToken AddOnEngage(BQInterfaces::Action) override { return 0; }
    void RemoveOnEngage(engine::EventToken) override {}
    engine::EventToken AddOnDisengage(BQInterfaces::Action) override { return 0; }
    void RemoveOnDisengage(engine::EventToken) override {}
    int GetTraversableTags() const override { return 1; }
    std::array<int, 32> GetTagPenalties() const override { return {}; }
};

}  // namespace battle_test
