#pragma once
// The skill parts of the unit templates, as an editor would put them there: the component of
// the skill in the unit's "Skill 1" column with its placeholder effects, the effect display of
// running skill modifiers, the Restless Archer's jump back and the titan's own parts.
#include "foundation/enums/UnitType.h"

namespace engine {
class GameObject;
}

namespace content::skills {

// Called once by each unit template, after its statistics, attacker and animator are in place.
void AddUnitSkills(engine::GameObject& root, UnitType type);

}  // namespace content::skills
