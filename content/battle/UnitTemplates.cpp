// The unit templates of EntitiesInfo, one per unit type: a capsule body, health, statistics,
// the attacker of the type's kind, the animator with its kind's controller, the effect binders
// and the side material. Squads put the units on their side's layer and give them a brain.
#include <string>
#include <vector>

#include "battle/units/AreaAttacker.h"
#include "battle/units/Attacker.h"
#include "battle/units/EffectBinders.h"
#include "battle/units/Health.h"
#include "battle/units/ProjectileAttackers.h"
#include "battle/units/SidedMaterials.h"
#include "battle/units/UnitAnimator.h"
#include "battle/units/UnitParametersSetter.h"
#include "content/battle/BattleAgents.h"
#include "content/battle/BattleArt.h"
#include "content/battle/BattleCatalogue.h"
#include "content/skills/HealthBars.h"
#include "content/skills/UnitSkills.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "foundation/config/UnitTypeExtensions.h"

namespace content {
namespace {

using battle::UnitKind;

constexpr float BodyRadius = 0.4f;
// Three times the normal radius; BuildUnit also makes big units 1.5 times as tall, 3 instead of 2.
constexpr float BigBodyRadius = 1.2f;
constexpr float BodyHeight = 2.0f;

// Adds an empty child at a place local to the unit, so the point moves and turns with it. Callers
// keep the address of the returned transform, which belongs to that child.
engine::Transform& Point(engine::GameObject& root, const char* name, const engine::Vector3& at) {
    engine::GameObject& point = engine::GameObject::Create(name, root.transform());
    point.transform().SetLocalPosition(at);
    return point.transform();
}

// Adds the one attacker that fits the kind and returns it as the common base, so BuildUnit can go
// on without knowing the class. Kinds differ in where their damage delay comes from: melee leaves
// it to the animator, the others carry a fixed number here.
Kelmora::Attacker& AddAttacker(engine::GameObject& root, UnitKind kind) {
    switch (kind) {
        case UnitKind::Melee: {
            auto& attacker = root.AddComponent<Kelmora::Attacker>();
            // Pairs with the delays BuildUnit gives the animator of melee units; one without the
            // other leaves the hit without its timing.
            attacker.getDamageDelayFromAnimator = true;
            return attacker;
        }
        case UnitKind::Area: {
            auto& attacker = root.AddComponent<Kelmora::AreaAttacker>();
            attacker.damageDelay = 0.45f;
            return attacker;
        }
        case UnitKind::Ranged: {
            auto& attacker = root.AddComponent<SingleProjectileAttacker>();
            attacker.damageDelay = 0.8f;
            attacker.shootingPoint = &Point(root, "ShootingPoint", {0.0f, 1.3f, 0.5f});
            attacker.projectileTemplate = battle::Projectile();
            attacker.trailVfx = battle::ProjectileTrail();
            attacker.flashVfxTemplate = battle::MuzzleFlash();
            return attacker;
        }
        case UnitKind::DoubleRanged: {
            auto& attacker = root.AddComponent<DoubleProjectileAttacker>();
            attacker.damageDelay = 0.4f;
            attacker.delay = 0.25f;
            attacker.shootingPoint1 = &Point(root, "ShootingPoint1", {-0.3f, 1.3f, 0.5f});
            attacker.shootingPoint2 = &Point(root, "ShootingPoint2", {0.3f, 1.3f, 0.5f});
            attacker.projectileTemplate = battle::Projectile();
            attacker.trailVfx = battle::ProjectileTrail();
            return attacker;
        }
        case UnitKind::Titan: {
            auto& attacker = root.AddComponent<Kelmora::CrusherAttacker>();
            attacker.damageDelay = 0.9f;
            return attacker;
        }
    }
    // Reached just for a kind that has no case above: such a unit still gets a plain attacker, so
    // the returned reference is valid.
    return root.AddComponent<Kelmora::Attacker>();
}

// Runs on the empty root of a template. Size follows from the type being big, while attacker,
// controller and binders follow from its kind, so the two can vary apart. The attacker has to come
// before the binders, since the double shooter's flashes read its points and delay.
void BuildUnit(engine::GameObject& root, UnitType type) {
    const UnitKind kind = battle::KindOf(type);
    const float radius = UnitTypeExtensions::IsBig(type) ? BigBodyRadius : BodyRadius;
    const float height = UnitTypeExtensions::IsBig(type) ? BodyHeight * 1.5f : BodyHeight;

    auto& body = root.AddComponent<engine::CapsuleCollider>();
    body.radius = radius;
    body.height = height;
    // Half the height up, so the capsule stands on the root's origin: 1 for a normal body, 1.5 for
    // a big one.
    body.center = engine::Vector3(0.0f, height * 0.5f, 0.0f);

    engine::GameObject& model = engine::GameObject::Create("Model", root.transform());
    model.transform().SetLocalPosition(engine::Vector3(0.0f, height * 0.5f, 0.0f));
    // The factors suit a capsule mesh 1 wide and 2 tall, bringing it to the collider's size: (0.8,
    // 1, 0.8) for a normal body and (2.4, 1.5, 2.4) for a big one.
    model.transform().SetLocalScale(engine::Vector3(radius * 2.0f, height * 0.5f, radius * 2.0f));
    auto& renderer = model.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::PrimitiveMesh::Capsule;
    renderer.sharedMaterial = std::make_shared<engine::Material>("Unit", engine::Color(0.8f, 0.8f, 0.8f));

    root.AddComponent<Kelmora::Health>();
    root.AddComponent<UnitParametersSetter>();
    Kelmora::Attacker& attacker = AddAttacker(root, kind);
    root.AddComponent<engine::Animator>(battle::UnitController(kind));
    auto& animator = root.AddComponent<UnitAnimator>();
    animator.rotationToAttackTargetSpeed = 360.0f;
    if (kind == UnitKind::Melee) {
        // The number of attacks and the list of delays belong together: one delay per attack.
        animator.attacksCount = 2;
        animator.damageDelayFromAttack = {0.3f, 0.45f};
    }

    auto& swing = root.AddComponent<OnAttackBeginBinder>();
    swing._particleSystem = battle::SwingEffect();
    swing.scaleSimulationSpeed = true;
    if (kind == UnitKind::DoubleRanged) {
        // The cast relies on AddAttacker making a DoubleProjectileAttacker for this kind, so
        // change the two together. Points and delay are taken from the shooter to keep each flash
        // at its own muzzle and in step with its shot.
        auto* shooter = dynamic_cast<DoubleProjectileAttacker*>(&attacker);
        auto& flashes = root.AddComponent<OnDoubleAttackBinder>();
        flashes._attack1 = battle::MuzzleFlash();
        flashes._attack2 = battle::MuzzleFlash();
        flashes._handler1 = shooter->shootingPoint1;
        flashes._handler2 = shooter->shootingPoint2;
        flashes._delay = shooter->delay;
    } else {
        auto& hit = root.AddComponent<OnAttackBinder>();
        hit._particleSystem = battle::HitEffect();
        // Lies 0.3 in front of the body's surface, at 0.7 for a normal unit and 1.5 for a big one,
        // so the effect does not start inside the capsule.
        hit._handler = &Point(root, "WeaponPoint", {0.0f, 1.0f, radius + 0.3f});
    }
    auto& death = root.AddComponent<SidedOnDeadBinder>();
    death._vfxPlayer = battle::FriendDeathEffect();
    death._vfxEnemy = battle::EnemyDeathEffect();
    death._spawnOffset = engine::Vector3(0.0f, 0.5f, 0.0f);
    // The renderer sits on the Model child rather than on the root, so it is handed over directly.
    root.AddComponent<SidedMaterialSetter>()._meshRenderer = &renderer;
    battle::AddUnitBrain(root, type, kind);
    skills::AddUnitSkills(root, type);
    // The bar floats 0.6 above the head, at 2.6 or 3.6.
    skills::AddHealthBar(root, height + 0.6f);
}

}  // namespace

std::shared_ptr<EntitiesInfo> MakeEntitiesInfo() {
    std::vector<UnitInfo> units;
    // Walks the whole enum, so a new unit type gets a template without a change here. The type is
    // captured by value because the builder outlives the loop.
    for (UnitType type : EnumValues<UnitType>())
        units.emplace_back(type, engine::Template{std::string(EnumName(type)),
                                                  [type](engine::GameObject& root) { BuildUnit(root, type); }});
    return std::make_shared<EntitiesInfo>(std::move(units));
}

}  // namespace content
