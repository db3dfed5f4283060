#pragma once
// Bare battle units over the fixture tables (tests/battle/fixtures/Configs): a stand-in unit
// with its side's squad, statistics, health, a capsule on its side's layer and, when asked, an
// attacker; targets that are only a health and a collider.
#include <memory>

#include "battle/units/Attacker.h"
#include "battle/units/Health.h"
#include "battle/units/UnitParametersSetter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "foundation/assets/Layers.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/Fakes.h"

namespace battle_test {

class UnitFixture : public BattleFixture {
protected:
    UnitFixture() { resources = std::filesystem::path(ATOLL_TEST_DIR) / "fixtures"; }

    std::shared_ptr<FakeSquad> SquadOf(Side side) { return side == Side::Enemy ? enemies : friends; }

    // Started at the next frame; `setUp` runs after the parts are added, before they start.
    template <class AttackerT = void>
    engine::GameObject& Unit(UnitType type, Side side, const engine::Vector3& at = {}, int level = 0,
                             float elementalBonus = 0.0f) {
        auto& object = engine::GameObject::Create(std::string(EnumName(type)));
        object.transform().SetPosition(at);
        object.SetLayer(sidedData->unitLayer[side]);
        object.AddComponent<engine::CapsuleCollider>().radius = 0.4f;
        auto& unit = object.AddComponent<FakeUnit>();
        unit.type = type;
        unit.level = level;
        unit.squad = BQInterfaces::Handle<BQInterfaces::ISquad>(SquadOf(side).get());
        object.AddComponent<UnitParametersSetter>().SetElementalBonus(elementalBonus);
        object.AddComponent<Kelmora::Health>();
        if constexpr (!std::is_void_v<AttackerT>) object.AddComponent<AttackerT>();
        return object;
    }
    // A health and a box, on a layer the friend side hits; no unit, so hits are not scaled.
    engine::GameObject& Dummy(const engine::Vector3& at, int points, int layer = Layers::EnemyUnitsNumber) {
        auto& object = engine::GameObject::Create("Dummy");
        object.transform().SetPosition(at);
        object.SetLayer(layer);
        object.AddComponent<engine::BoxCollider>();
        object.AddComponent<Kelmora::Health>().SetPoints(points);
        return object;
    }
    static Kelmora::Health& HealthOf(engine::GameObject& o) { return *o.GetComponent<Kelmora::Health>(); }
    static UnitParametersSetter& StatsOf(engine::GameObject& o) { return *o.GetComponent<UnitParametersSetter>(); }
    template <class T>
    static T& Get(engine::GameObject& o) {
        return *o.GetComponent<T>();
    }

    std::shared_ptr<FakeSquad> friends = std::make_shared<FakeSquad>(Side::Friend);
    std::shared_ptr<FakeSquad> enemies = std::make_shared<FakeSquad>(Side::Enemy);
};

}  // namespace battle_test
