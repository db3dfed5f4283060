/*
 * Spawns a row of units as one squad and lets them fight without real brains. SpawnSandboxSquad
 * builds each unit from its catalogue template, joins it to the squad and registers the squad
 * last. From then on a unit's Update searches the registry for the nearest living enemy and hands
 * it to the attacker, keeping it until it falls. Death events from the units' health lower the
 * squad's count, and the last one makes the squad report its death and leave the registry. Without
 * a registry squads still spawn, but their units find no targets.
 */
#include "content/battle/SandboxStandIns.h"

#include <limits>

#include "battle/units/Entities.h"
#include "battle/units/IHealth.h"
#include "battle/units/SidedData.h"
#include "battle/units/UnitParametersSetter.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/EntitiesInfo.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/UnitTypeExtensions.h"

namespace content::battle {

bool Alive(const BQInterfaces::IHealth* health) { return health && health->Points() > 0; }

// A unit without health is listed among the units but never counted as living, so it neither
// delays the squad's death nor pulls on its mean position.
void SandboxSquad::Join(BQInterfaces::IUnit& unit) {
    units_.emplace_back(&unit);
    auto* health = unit.sceneObject().GetComponent<BQInterfaces::IHealth>();
    if (!health) return;
    ++living_;
    // Held weakly so that a unit's health does not keep the squad alive. The squad must already be
    // owned by a shared_ptr here, or the lock in the handler fails and deaths go uncounted.
    std::weak_ptr<SharedObject> self = weak_from_this();
    health->AddOnDead([self] {
        if (auto live = self.lock()) static_cast<SandboxSquad&>(*live).UnitDied();
    });
}

int SandboxSquad::LivingUnits() const { return living_; }

void SandboxSquad::UnitDied() {
    // With three units the count goes 2, 1, 0, and just the third death gets past this line. The
    // handler's locked pointer keeps the squad alive while the registry drops it.
    if (--living_ > 0) return;
    onDead_.Invoke();
    if (Quenth::Entities::InstanceExists()) Quenth::Entities::Instance().RemoveEntity(*this);
}

engine::Vector3 SandboxSquad::Position() const {
    engine::Vector3 sum;
    int n = 0;
    for (const auto& unit : units_)
        if (const BQInterfaces::IUnit* u = unit.Get(); u && Alive(u->sceneObject().GetComponent<BQInterfaces::IHealth>())) {
            sum += u->Position();
            ++n;
        }
    // With no living unit left the untouched sum is returned, which avoids dividing by zero.
    return n ? sum / static_cast<float>(n) : sum;
}

void SandboxUnit::Start() {
    attacker_ = GetComponent<BQInterfaces::IAttack>();
    auto* health = GetComponent<BQInterfaces::IHealth>();
    if (!health) return;
    engine::Ref<SandboxUnit> self(this);
    health->AddOnDead([self] {
        SandboxUnit* unit = self.Get();
        if (!unit) return;
        unit->dead_ = true;
        if (auto* attacker = unit->attacker_.Get()) attacker->SetAttack(false);
    });
}

void SandboxUnit::Update() {
    BQInterfaces::IAttack* attacker = attacker_.Get();
    // A living target is kept even when another enemy comes closer; a new search runs once it has
    // died or gone, and on each frame while none is found.
    if (dead_ || !attacker || Alive(aim_.Get())) return;
    aim_ = NearestEnemy();
    attacker->SetTarget(aim_);
    attacker->SetAttack(static_cast<bool>(aim_));
    auto* component = dynamic_cast<engine::Component*>(aim_.Get());
    SetTarget(component ? &component->gameObject() : nullptr);
}

float SandboxUnit::AttackRadius() const {
    const auto* parameters = GetComponent<UnitParametersSetter>();
    return parameters ? parameters->AttackRadius() : 0.0f;
}

engine::Vector3 SandboxUnit::Position() const {
    engine::Vector3 p = Component::transform().position();
    p.y = 0.0f;
    return p;
}

void SandboxUnit::SetTarget(engine::GameObject* target) {
    // Update calls this after each search, even an empty one, so listeners are told just of real
    // changes.
    if (target_.Get() == target) return;
    target_ = target;
    onTargetChanged_.Invoke(target);
}

BQInterfaces::Handle<BQInterfaces::IHealth> SandboxUnit::NearestEnemy() const {
    if (!Quenth::Entities::InstanceExists() || !squad_) return {};
    const Side enemy = squad_->GetSide() == Side::Enemy ? Side::Friend : Side::Enemy;
    BQInterfaces::IHealth* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const engine::Vector3 here = Position();
    const auto consider = [&](engine::GameObject& object) {
        auto* health = object.GetComponent<BQInterfaces::IHealth>();
        if (!Alive(health)) return;
        const float d = (object.transform().position() - here).sqrMagnitude();
        // Squared distances order the same way as real ones (3 < 4 as 9 < 16), so no root is
        // needed.
        if (d < bestDistance) best = health, bestDistance = d;
    };
    for (const auto& entity : Quenth::Entities::Instance().GetSidedVisibleEntities(enemy)) {
        if (const auto squad = entity.As<BQInterfaces::ISquad>()) {
            for (const auto& unit : squad->Units())
                if (BQInterfaces::IUnit* u = unit.Get()) consider(u->sceneObject());
        } else if (auto* building = dynamic_cast<engine::Component*>(entity.Get())) {
            consider(building->gameObject());
        }
    }
    return best;
}

std::shared_ptr<SandboxSquad> SpawnSandboxSquad(UnitType type, int level, int count, Side side,
                                                const engine::Vector3& centre, const engine::Vector3& facing,
                                                float spacing) {
    const auto catalogue = Scriptables::GetScriptable<EntitiesInfo>();
    const auto info = catalogue ? catalogue->GetUnitInfo(type) : std::nullopt;
    if (!info) return nullptr;
    const auto sides = Scriptables::GetScriptable<SidedData>();
    // Titans get their class here, without a look at their config.
    const EntityClass kind =
        UnitTypeExtensions::IsTitan(type) ? EntityClass::Siege : UnitTypeExtensions::GetConfig(type)->entityClass;
    auto squad = std::make_shared<SandboxSquad>(side, kind);
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(facing);
    const engine::Vector3 across = rotation * engine::Vector3::right();
    for (int i = 0; i < count; ++i) {
        // Centres the row: four units 0.9 apart stand at -1.35, -0.45, 0.45 and 1.35 along the
        // axis across the facing.
        const float offset = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spacing;
        engine::GameObject& object = engine::Instantiate(info->Template(), centre + across * offset, rotation);
        if (sides) object.SetLayer(sides->unitLayer[side]);
        auto& unit = object.AddComponent<SandboxUnit>();
        unit.unitType = type;
        unit.level = level;
        unit.SetSquad(BQInterfaces::Handle<BQInterfaces::ISquad>(squad.get()));
        squad->Join(unit);
    }
    // Registered after the loop, so the squad enters the registry with its full row and living
    // count.
    if (Quenth::Entities::InstanceExists()) Quenth::Entities::Instance().AddEntity(squad);
    return squad;
}

}  // namespace content::battle
