/*
 * Defines the looks of the battle as code: builder lambdas for the particle effects and the
 * projectile, and one animator graph per UnitKind. KindOf sorts a unit type into a kind, and
 * UnitController turns that kind into an array index. Build starts each graph from the parameters
 * and states of Common, then adds attack states that lead back to "Idle - Walk". Effects and
 * controllers live in function-local statics, made on the first call and shared by later callers.
 */
#include "content/battle/BattleArt.h"

#include <string>

#include "battle/units/UnitAnimatorStates.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"

namespace content::battle {
namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorControllerBuilder;

// A short burst that stops by itself; `destroy` for effects made outside the pool.
engine::Template Burst(std::string name, bool destroy) {
    // The template keeps this lambda after Burst has returned, so `destroy` has to be captured by
    // value.
    return engine::Template{std::move(name), [destroy](engine::GameObject& root) {
        auto& system = root.AddComponent<engine::ParticleSystem>();
        system.main.loop = false;
        system.main.duration = 0.25f;
        system.main.startLifetime = 0.3f;
        system.emission.rateOverTime = 0.0f;
        // With a rate of zero, these six particles at time 0 are the whole effect. They live 0.3
        // s, slightly longer than the 0.25 s duration, so the last ones fade after emission has
        // ended.
        system.emission.bursts = {{0.0f, 6}};
        if (destroy) system.main.stopAction = engine::ParticleSystemStopAction::Destroy;
    }};
}

// `steps`: the walk calls the step events of a big unit's dust.
AnimatorControllerBuilder Common(const char* name, bool steps = false) {
    AnimatorControllerBuilder b(name);
    // The multiplier starts at 1, so attack states play at their written length until something
    // sets it.
    b.Float("AttackSpeedMultiplier", 1.0f).Float("NormalizedSpeed").Int("AttackIndex");
    b.Trigger("Attack").Trigger("BreakAttack").Trigger("OnStartFall").Trigger("OnEndFall").Trigger("OnGameWin");
    // The skills' cues; the placeholder art plays nothing for them.
    b.Trigger("ShootHook").Trigger("PullUpHook").Trigger("ShootMortar").Trigger("PaddleBruise");
    b.Layer("Base Layer");
    b.State("StandUp", 0.3f).Behaviour<StandUpState>();
    b.State("Idle - Walk", 1.0f).Loop();
    // Event names no state and applies to the one declared last, so this line must stay between
    // "Idle - Walk" and "Fall".
    if (steps) b.Event(0.25f, "LeftStep").Event(0.75f, "RightStep");
    b.State("Fall", 0.5f).Loop();
    b.State("Win", 1.2f).Loop();
    b.Default("StandUp");
    b.Transition("StandUp", "Idle - Walk").ExitTime(1.0f);
    // Reachable from every state, so a fall also cuts an attack short. "Fall" loops without an
    // exit time: landing has to fire OnEndFall, which leads through "StandUp" back to idle.
    b.AnyState("Fall").When("OnStartFall");
    b.Transition("Fall", "StandUp").When("OnEndFall");
    b.AnyState("Win").When("OnGameWin");
    return b;
}

// An attack state played at the calibrated speed, back to idle at its end or on a break.
void AttackStateOf(AnimatorControllerBuilder& b, const std::string& state, float seconds) {
    // The parameter scales playback: at a multiplier of 2 the 2.8 s ranged attack takes 1.4 s.
    b.State(state, seconds).SpeedParameter("AttackSpeedMultiplier").Behaviour<AttackState>();
    b.Transition(state, "Idle - Walk").ExitTime(1.0f).Duration(0.05f);
    // Without an exit time this one acts at once, while the transition above waits for the end of
    // the swing.
    b.Transition(state, "Idle - Walk").When("BreakAttack");
}

std::shared_ptr<const engine::AnimatorController> Build(UnitKind kind) {
    switch (kind) {
        case UnitKind::Melee: {
            // The swing picks one of two variants on entry; their damage delays are the animator's.
            auto b = Common("Melee");
            // A 0.05 s selector state, not a swing. Its exits below accept only AttackIndex 0 and
            // 1, so a further variant needs the count here, its own state and its own transition
            // together, or the unit would wait in "Attack".
            b.State("Attack", 0.05f).Behaviour<RandomAttackState>(2, "AttackIndex");
            b.Transition("Idle - Walk", "Attack").When("Attack");
            AttackStateOf(b, "Attack 0", 0.6f);
            AttackStateOf(b, "Attack 1", 0.8f);
            // The exit time and the condition must both hold, so the index chosen on entry is in
            // place before either exit is taken.
            b.Transition("Attack", "Attack 0").ExitTime(1.0f).When("AttackIndex", AnimatorConditionMode::Equals, 0);
            b.Transition("Attack", "Attack 1").ExitTime(1.0f).When("AttackIndex", AnimatorConditionMode::Equals, 1);
            return b.Build();
        }
        case UnitKind::Area: {
            auto b = Common("Area");
            // Each attack has a trigger of its own here, so the code that fires the trigger picks
            // the attack, unlike the random choice of the melee graph.
            b.Trigger("JumpAttack").Trigger("JumpAttack1");
            AttackStateOf(b, "Attack", 0.9f);
            AttackStateOf(b, "JumpAttack", 1.0f);
            AttackStateOf(b, "JumpAttack1", 1.1f);
            b.Transition("Idle - Walk", "Attack").When("Attack");
            b.Transition("Idle - Walk", "JumpAttack").When("JumpAttack");
            b.Transition("Idle - Walk", "JumpAttack1").When("JumpAttack1");
            return b.Build();
        }
        case UnitKind::Ranged: {
            // Longer than every ranged unit's period: the calibration speeds it up to fit.
            auto b = Common("Ranged");
            AttackStateOf(b, "Attack", 2.8f);
            b.Transition("Idle - Walk", "Attack").When("Attack");
            return b.Build();
        }
        case UnitKind::DoubleRanged: {
            auto b = Common("DoubleRanged");
            AttackStateOf(b, "Attack", 1.2f);
            b.Transition("Idle - Walk", "Attack").When("Attack");
            return b.Build();
        }
        case UnitKind::Titan: {
            auto b = Common("Titan", true);
            b.Trigger("Death");
            // Written out instead of using AttackStateOf, so that the "HugeAttack" event can be
            // attached to the state itself.
            b.State("Attack", 1.8f).SpeedParameter("AttackSpeedMultiplier").Event(0.5f, "HugeAttack").Behaviour<AttackState>();
            b.Transition("Attack", "Idle - Walk").ExitTime(1.0f).Duration(0.05f);
            b.Transition("Attack", "Idle - Walk").When("BreakAttack");
            b.Transition("Idle - Walk", "Attack").When("Attack");
            b.State("Death", 1.5f);
            // Death can interrupt anything, and its state neither loops nor has a transition back
            // to idle.
            b.AnyState("Death").When("Death");
            return b.Build();
        }
    }
    return nullptr;
}

}  // namespace

// The order of the tests matters: titans and the Buccaneer are settled before the config is read,
// whatever it says about them. Any other type must have a config. A type that is not ranged
// becomes Area with a baseAttackArea of 1.5, say, and Melee with 0.
UnitKind KindOf(UnitType type) {
    if (UnitTypeExtensions::IsTitan(type)) return UnitKind::Titan;
    if (type == UnitType::Buccaneer) return UnitKind::DoubleRanged;
    const auto config = UnitTypeExtensions::GetConfig(type);
    if (config->attackRangeType == AttackRangeType::Range) return UnitKind::Ranged;
    return config->baseAttackArea > 0.0f ? UnitKind::Area : UnitKind::Melee;
}

const engine::Template& SwingEffect() {
    static const engine::Template effect = Burst("SwingEffect", false);
    return effect;
}
const engine::Template& HitEffect() {
    static const engine::Template effect = Burst("HitEffect", false);
    return effect;
}
const engine::Template& MuzzleFlash() {
    static const engine::Template effect = Burst("MuzzleFlash", false);
    return effect;
}
// Passing true makes the particle system remove its object when it stops, so an instance must not
// be kept for reuse.
const engine::Template& FriendDeathEffect() {
    static const engine::Template effect = Burst("FriendDeathEffect", true);
    return effect;
}
const engine::Template& EnemyDeathEffect() {
    static const engine::Template effect = Burst("EnemyDeathEffect", true);
    return effect;
}

const engine::Template& ProjectileTrail() {
    static const engine::Template effect{"ProjectileTrail", [](engine::GameObject& root) {
        auto& system = root.AddComponent<engine::ParticleSystem>();
        system.main.loop = true;
        system.main.duration = 1.0f;
        system.main.startLifetime = 0.2f;
        // At 30 particles a second, each living 0.2 s, about six are visible at a time.
        system.emission.rateOverTime = 30.0f;
    }};
    return effect;
}

const engine::Template& Projectile() {
    static const engine::Template projectile{"Projectile", [](engine::GameObject& root) {
        // The mesh sits on a child so that the 0.3 scale leaves the root, and whatever is added to
        // it, at full size.
        auto& model = engine::GameObject::Create("Model", root.transform());
        model.transform().SetLocalScale(engine::Vector3(0.3f, 0.3f, 0.3f));
        auto& renderer = model.AddComponent<engine::MeshRenderer>();
        renderer.mesh = engine::PrimitiveMesh::Sphere;
        renderer.sharedMaterial = std::make_shared<engine::Material>("Projectile", engine::Color(0.95f, 0.85f, 0.3f));
    }};
    return projectile;
}

std::shared_ptr<const engine::AnimatorController> UnitController(UnitKind kind) {
    // The entries must follow the order of UnitKind, Melee at 0 to Titan at 4, because the enum
    // value is the index. The first call builds all five.
    static const std::shared_ptr<const engine::AnimatorController> controllers[] = {
        Build(UnitKind::Melee), Build(UnitKind::Area), Build(UnitKind::Ranged), Build(UnitKind::DoubleRanged),
        Build(UnitKind::Titan)};
    return controllers[static_cast<int>(kind)];
}

}  // namespace content::battle
