/*
 * Draws once per single-target ranged hit; a successful draw means no damage, hence the negation.
 */
#include "battle/skills/BetweenBones.h"

#include "battle/skills/SkillSupport.h"
#include "foundation/helpers/RandomExtensions.h"

bool BetweenBones::CanDamage(GameCore::AttackData hit) {
    if (!hit.range || hit.area) return true;
    return !RandomExtensions::Chance(SkillSupport::Records().betweenBones.chance);
}
