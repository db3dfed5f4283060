#pragma once
// Units for the skill tests over the shipped tables, with the "Skills" table replaced by the
// test's own numbers: each unit is a stand-in with a squad of its side, its statistics, its
// health, a capsule on its side's layer and an attacker whose events the test raises.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/Health.h"
#include "battle/units/IRangeAttacker.h"
#include "battle/units/SafeEvent.h"
#include "battle/units/UnitParametersSetter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Resources.h"
#include "foundation/assets/Layers.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/Fakes.h"

namespace battle_test {

// An attacker whose events fire when the test says so.
class ScriptedAttacker : public engine::Component, public BQInterfaces::IRangeAttacker {
public:
    GameCore::AttackData data;

    void Attack() { onAttack.Invoke(); }
    void Swing() { onBegin.Invoke(); }
    void Hit(BQInterfaces::Handle<BQInterfaces::IHealth> target) { onHit.Invoke(std::move(target)); }

    bool Attack() const override { return true; }
    void SetAttack(bool) override {}
    GameCore::AttackData GetAttackData() const override { return data; }
    engine::EventToken AddOnAttackBegin(BQInterfaces::Action h) override { return onBegin.Add(std::move(h)); }
    void RemoveOnAttackBegin(engine::EventToken t) override { onBegin.Remove(t); }
    engine::EventToken AddOnAttack(BQInterfaces::Action h) override { return onAttack.Add(std::move(h)); }
    void RemoveOnAttack(engine::EventToken t) override { onAttack.Remove(t); }
    engine::EventToken AddOnAttackEnd(BQInterfaces::Action) override { return 0; }
    void RemoveOnAttackEnd(engine::EventToken) override {}
    engine::EventToken AddOnAttackBreak(BQInterfaces::Action) override { return 0; }
    void RemoveOnAttackBreak(engine::EventToken) override {}
    float Delay() const override { return 1.0f; }
    float DamageDelayMultiplier() const override { return 1.0f; }
    void SetDamageDelayMultiplier(float) override {}
    bool AttackFinished() const override { return true; }
    BQInterfaces::Handle<BQInterfaces::IHealth> Target() const override { return {}; }
    void SetTarget(BQInterfaces::Handle<BQInterfaces::IHealth>) override {}
    engine::EventToken AddOnHitTarget(std::function<void(BQInterfaces::Handle<BQInterfaces::IHealth>)> h) override {
        return onHit.Add(std::move(h));
    }
    void RemoveOnHitTarget(engine::EventToken t) override { onHit.Remove(t); }
    std::size_t HitListeners() const { return onHit.Count(); }

private:
    BQInterfaces::SafeEvent<> onAttack;
    BQInterfaces::SafeEvent<> onBegin;
    BQInterfaces::SafeEvent<BQInterfaces::Handle<BQInterfaces::IHealth>> onHit;
};

// A stand-in unit that also reports new targets.
class SkillUnit : public FakeUnit {
public:
    void SetTarget(engine::GameObject* t) override {
        target = t;
        targetChanged.Invoke(t);
    }
    engine::EventToken AddOnTargetChanged(std::function<void(engine::GameObject*)> h) override {
        return targetChanged.Add(std::move(h));
    }
    void RemoveOnTargetChanged(engine::EventToken t) override { targetChanged.Remove(t); }

    BQInterfaces::SafeEvent<engine::GameObject*> targetChanged;
};

class SkillFixture : public BattleFixture {
protected:
    // Replaces the "Skills" table of the shipped ones; call before the first frame.
    void UseSkills(const std::string& table) {
        auto assets = engine::Resources::LoadAllText("Configs");
        for (auto& asset : assets)
            if (asset.name == "Skills") asset.text = table;
        Configs::Use(std::make_unique<Configs>(assets));
    }
    // One block "s<name>": parameter names and their values.
    static std::string Block(const std::string& name, const std::map<std::string, std::string>& values) {
        std::string header = "s" + name, row;
        for (const auto& [key, value] : values) {
            header += "," + key;
            row += "," + value;
        }
        return header + "\n" + row + "\n";
    }

    std::shared_ptr<FakeSquad> SquadOf(Side side) { return side == Side::Enemy ? enemies : friends; }

    // Starts at the next frame.
    engine::GameObject& Unit(UnitType type, Side side, const engine::Vector3& at = {}) {
        auto& object = engine::GameObject::Create(std::string(EnumName(type)));
        object.transform().SetPosition(at);
        object.SetLayer(sidedData->unitLayer[side]);
        object.AddComponent<engine::CapsuleCollider>().radius = 0.4f;
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& unit = object.AddComponent<SkillUnit>();
        unit.type = type;
        auto squad = SquadOf(side);
        unit.squad = BQInterfaces::Handle<BQInterfaces::ISquad>(squad.get());
        squad->units.emplace_back(&unit);
        object.AddComponent<UnitParametersSetter>();
        object.AddComponent<Kelmora::Health>();
        object.AddComponent<ScriptedAttacker>();
        return object;
    }
    // A building: a box with a health on the building layer.
    engine::GameObject& Building(const engine::Vector3& at, int points = 500) {
        auto& object = engine::GameObject::Create("Building");
        object.transform().SetPosition(at);
        object.SetLayer(Layers::BuildingNumber);
        object.AddComponent<engine::BoxCollider>().size = engine::Vector3(2, 2, 2);
        object.AddComponent<Kelmora::Health>().SetPoints(points);
        return object;
    }
    static void Aim(engine::GameObject& attacker, engine::GameObject* target) {
        attacker.GetComponent<SkillUnit>()->SetTarget(target);
    }
    static ScriptedAttacker& AttackerOf(engine::GameObject& o) { return *o.GetComponent<ScriptedAttacker>(); }
    static UnitParametersSetter& StatsOf(engine::GameObject& o) { return *o.GetComponent<UnitParametersSetter>(); }
    static Kelmora::Health& HealthOf(engine::GameObject& o) { return *o.GetComponent<Kelmora::Health>(); }
    static BQInterfaces::Handle<BQInterfaces::IHealth> HealthHandle(engine::GameObject& o) {
        return BQInterfaces::Handle<BQInterfaces::IHealth>(o.GetComponent<BQInterfaces::IHealth>());
    }
    // Colliders moved or enabled since the last step are seen by queries from now on.
    static void Sync() { engine::Physics::SyncTransforms(); }

    std::shared_ptr<FakeSquad> friends = std::make_shared<FakeSquad>(Side::Friend);
    std::shared_ptr<FakeSquad> enemies = std::make_shared<FakeSquad>(Side::Enemy);
};

}  // namespace battle_test
