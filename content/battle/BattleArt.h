#pragma once
// The battle's placeholder art: effect templates (swing, hit, muzzle flash, trail, deaths), the
// projectile, and one animation controller per kind of unit.
#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Template.h"
#include "foundation/enums/UnitType.h"

namespace content::battle {

// How a unit type fights, which picks its attacker, controller and effects.
enum class UnitKind { Melee, Area, Ranged, DoubleRanged, Titan };
UnitKind KindOf(UnitType type);

const engine::Template& SwingEffect();
const engine::Template& HitEffect();
const engine::Template& MuzzleFlash();
// Loops until its projectile hands it back to the pool.
const engine::Template& ProjectileTrail();
// Not pooled: they destroy themselves when they stop.
const engine::Template& FriendDeathEffect();
const engine::Template& EnemyDeathEffect();
const engine::Template& Projectile();

// Entry "StandUp", "Idle - Walk", the kind's attack states, "Fall" and a win state. The melee
// controller has two attack variants, the area one jump-attack triggers, the ranged one an
// attack animation longer than any ranged unit's period.
std::shared_ptr<const engine::AnimatorController> UnitController(UnitKind kind);

}  // namespace content::battle
