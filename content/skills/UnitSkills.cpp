/*
 * Equips a unit with the components of its skill and with what they point to: pivots, a trigger
 * box, a rope, effect templates and tuning values. AddUnitSkills is the way in: it adds the effect
 * display, then either the titan's parts or the one skill named by the unit's config. AddSkill
 * turns that skill id into components, through a helper where there is more to wire. Bursts and
 * glows are templates, so their lambdas run only when an instance is made.
 */
#include "content/skills/UnitSkills.h"

#include "battle/skills/BetweenBones.h"
#include "battle/skills/Cold.h"
#include "battle/skills/GiantDeathAnimator.h"
#include "battle/skills/Hook.h"
#include "battle/skills/IcicleAttack.h"
#include "battle/skills/JumpBack.h"
#include "battle/skills/Log.h"
#include "battle/skills/Oath.h"
#include "battle/skills/PaddleBruise.h"
#include "battle/skills/PocketMortar.h"
#include "battle/skills/PushAway.h"
#include "battle/skills/StepVfxSpawner.h"
#include "battle/skills/Take.h"
#include "battle/skills/Titan.h"
#include "battle/skills/TitanParametersSetter.h"
#include "battle/skills/UnitSkillEffectSpawner.h"
#include "content/battle/BattleArt.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/Layers.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"

namespace content::skills {
namespace {

using SkillId = Skills::SkillId;

// An empty child used as a mount. The position is local to the unit, so the mount moves and turns
// with it.
engine::Transform& Point(engine::GameObject& root, const char* name, const engine::Vector3& at) {
    engine::GameObject& point = engine::GameObject::Create(name, root.transform());
    point.transform().SetLocalPosition(at);
    return point.transform();
}

// A short burst that destroys itself: a one-off effect (oath, sweep, blast, dust).
engine::Template Burst(const char* name, int particles) {
    // The count is captured by value, because the lambda runs after this function has returned.
    return engine::Template{name, [particles](engine::GameObject& root) {
        auto& system = root.AddComponent<engine::ParticleSystem>();
        system.main.loop = false;
        system.main.duration = 0.3f;
        system.main.startLifetime = 0.5f;
        system.emission.rateOverTime = 0.0f;
        // With the steady rate at zero, all particles come from this one burst at time 0.
        system.emission.bursts = {{0.0f, particles}};
        system.main.stopAction = engine::ParticleSystemStopAction::Destroy;
    }};
}

// A looping glow shown while a skill modifier runs on a unit.
engine::Template Glow(const char* name, const engine::Color& colour) {
    return engine::Template{name, [colour](engine::GameObject& root) {
        auto& system = root.AddComponent<engine::ParticleSystem>();
        system.main.loop = true;
        system.main.duration = 1.0f;
        system.main.startLifetime = 0.6f;
        system.main.startColor = colour;
        // At 12 a second, each living 0.6 s, about 7 particles are alive at once.
        system.emission.rateOverTime = 12.0f;
    }};
}

// Like the other effect functions here, this builds its template on the first call and hands out
// the same one afterwards.
const engine::Template& OathEffect() {
    static const engine::Template effect = Burst("OathEffect", 16);
    return effect;
}
const engine::Template& SweepEffect() {
    static const engine::Template effect = Burst("SweepEffect", 10);
    return effect;
}
const engine::Template& MortarBlast() {
    static const engine::Template effect = Burst("MortarBlast", 20);
    return effect;
}
const engine::Template& StepDust() {
    static const engine::Template effect = Burst("StepDust", 8);
    return effect;
}
const engine::Template& StompBlast() {
    static const engine::Template effect = Burst("StompBlast", 24);
    return effect;
}
const engine::Template& HookHead() {
    static const engine::Template hook{"HookHead", [](engine::GameObject& root) {
        auto& model = engine::GameObject::Create("Model", root.transform());
        // The scale is put on a child, so the root keeps its own and can be moved or scaled apart
        // from the model's size.
        model.transform().SetLocalScale(engine::Vector3(0.25f, 0.25f, 0.25f));
        auto& renderer = model.AddComponent<engine::MeshRenderer>();
        renderer.mesh = engine::PrimitiveMesh::Box;
        renderer.sharedMaterial = std::make_shared<engine::Material>("Hook", engine::Color(0.5f, 0.5f, 0.55f));
    }};
    return hook;
}

// Does not ask for the unit's own skill: the full table goes on each unit, titans included, so a
// glow can show whichever skill the modifier comes from. A skill without an entry, such as Hook,
// has no glow.
void AddEffectDisplay(engine::GameObject& root) {
    auto& spawner = root.AddComponent<UnitSkillEffectSpawner>();
    spawner._vfxTransform = &Point(root, "SkillEffects", {0.0f, 1.0f, 0.0f});
    spawner._skillEffectHandlers = {
        {SkillId::Cold, Glow("ColdGlow", engine::Color(0.6f, 0.85f, 1.0f))},
        {SkillId::IcicleAttack, Glow("IcicleGlow", engine::Color(0.4f, 0.7f, 1.0f))},
        {SkillId::PaddleBruise, Glow("BruiseGlow", engine::Color(0.7f, 0.4f, 0.8f))},
        {SkillId::Oath, Glow("OathGlow", engine::Color(1.0f, 0.35f, 0.2f))},
        {SkillId::Take, Glow("TakeGlow", engine::Color(1.0f, 0.9f, 0.3f))},
    };
}

void AddHook(engine::GameObject& root) {
    auto& hook = root.AddComponent<Hook>();
    hook._hook = HookHead();
    engine::GameObject& rope = engine::GameObject::Create("Rope", root.transform());
    rope.transform().SetLocalPosition({0.0f, 1.2f, 0.4f});
    auto& line = rope.AddComponent<engine::LineRenderer>();
    // Two points make one straight segment, the two ends of the rope.
    line.SetPositionCount(2);
    line.startWidth = line.endWidth = 0.06f;
    line.sharedMaterial = std::make_shared<engine::Material>("Rope", engine::Color(0.55f, 0.4f, 0.25f));
    // The rope starts hidden; the Hook component holds the line and can switch it on.
    line.SetEnabled(false);
    hook._hookHandler = &line;
}

void AddPushAway(engine::GameObject& root) {
    engine::GameObject& box = engine::GameObject::Create("PushBox", root.transform());
    // Keeps the box from getting in the way of raycasts aimed at other things.
    box.SetLayer(Layers::IgnoreRaycastNumber);
    auto& trigger = box.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    // A trigger reports overlaps without pushing bodies apart. It starts switched off, so merely
    // standing near a unit sets nothing off.
    trigger.SetEnabled(false);
    // Sits beside the collider, where the trigger events arrive; PushAway on the root reaches it
    // through this pointer.
    auto& handler = box.AddComponent<Kelmora::TriggerHandler>();
    auto& push = root.AddComponent<PushAway>();
    push._triggerHandler = &handler;
    // A bitwise union, so a hit on any of the three layers counts. JumpBack checks the same three.
    push.obstacleMask = Layers::ObstacleMask | Layers::BuildingMask | Layers::WallMask;
    push.vfx = SweepEffect();
    push.vfxPivot = &Point(root, "SweepPivot", {0.0f, 0.5f, 1.0f});
}

// Shares the projectile and the muzzle flash with the rest of the battle's art; only the blast is
// its own.
void AddPocketMortar(engine::GameObject& root) {
    auto& mortar = root.AddComponent<PocketMortar>();
    mortar._projectileTemplate = battle::Projectile();
    mortar._explosionVfx = MortarBlast();
    mortar._shotVfx = battle::MuzzleFlash();
    mortar._shootingPoint = &Point(root, "MortarPoint", {0.0f, 1.6f, 0.3f});
    mortar._takeMortarTime = 0.4f;
}

// Belongs to a unit type and has no skill id, so it is added next to the unit's skill and not
// through the switch.
void AddJumpBack(engine::GameObject& root) {
    auto& jump = root.AddComponent<JumpBack>();
    jump._reloadTime = 4.0f;
    jump._jumpDistance = 3.0f;
    jump._maxDistance = 3.5f;
    jump._numberOfJumps = 1;
    jump._withJump = 1.2f;
    jump._jumpDuration = 0.45f;
    jump._checkObstacleMask = Layers::ObstacleMask | Layers::BuildingMask | Layers::WallMask;
}

void AddTitanParts(engine::GameObject& root) {
    root.AddComponent<Titan>();
    root.AddComponent<TitanParametersSetter>();
    // The trigger is named by text, so it has to match the name in the animator letter for letter.
    root.AddComponent<GiantDeathAnimator>()._triggerName = "Death";
    auto& steps = root.AddComponent<StepVfxSpawner>();
    steps._leftLegVfx = &Point(root, "LeftLeg", {-0.6f, 0.0f, 0.0f});
    steps._rightLegVfx = &Point(root, "RightLeg", {0.6f, 0.0f, 0.0f});
    // Local like the legs' points, so the blast keeps its place relative to the body when the
    // titan turns.
    steps._attackVfxPlace = &Point(root, "StompPlace", {0.0f, 0.0f, 1.8f});
    steps._legVfx = StepDust();
    steps._attackVfx = StompBlast();
}

// There is no default case: an id without a case adds nothing, and a compiler that checks switches
// over enums can point out a newly added one.
void AddSkill(engine::GameObject& root, SkillId skill) {
    switch (skill) {
        case SkillId::Hook: AddHook(root); break;
        case SkillId::Oath: {
            auto& oath = root.AddComponent<Oath>();
            // The unit's own origin is the pivot, so no extra mount is made.
            oath.vfxPivot = &root.transform();
            oath.vfxTemplate = OathEffect();
            break;
        }
        case SkillId::Take: {
            engine::GameObject& trail = engine::GameObject::Create("TakeTrail", root.transform());
            auto& particles = trail.AddComponent<engine::ParticleSystem>();
            // The trail would otherwise start with the unit; Take holds the system and decides
            // when it runs.
            particles.main.playOnAwake = false;
            particles.emission.rateOverTime = 20.0f;
            root.AddComponent<Take>().particles = &particles;
            break;
        }
        case SkillId::PaddleBruise: root.AddComponent<PaddleBruise>().delay = 0.3f; break;
        case SkillId::Cold: root.AddComponent<Cold>(); break;
        case SkillId::IcicleAttack: root.AddComponent<IcicleAttack>(); break;
        case SkillId::SpearRepulsion: AddPushAway(root); break;
        case SkillId::BetweenBones: root.AddComponent<BetweenBones>(); break;
        case SkillId::PocketMortar: AddPocketMortar(root); break;
        case SkillId::Log: {
            auto& log = root.AddComponent<SkillComponents::Log>();
            log._pushAwayDistance = 4.0f;
            log._pushAwaySpeed = 8.0f;
            break;
        }
        // The titan's crushing blow is its attacker's.
        case SkillId::Crush: break;
    }
}

}  // namespace

// Meant to run once for each unit root, as a second call would add the components again. Titans
// return before the config is read, so a skill id in a titan's config has no effect here.
void AddUnitSkills(engine::GameObject& root, UnitType type) {
    AddEffectDisplay(root);
    if (UnitTypeExtensions::IsTitan(type)) {
        AddTitanParts(root);
        return;
    }
    // The config is used without a null check, so each type that is not a titan needs one.
    AddSkill(root, UnitTypeExtensions::GetConfig(type)->GetSkillId());
    if (type == UnitType::RestlessArcher) AddJumpBack(root);
}

}  // namespace content::skills
