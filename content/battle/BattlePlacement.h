#pragma once
// Squads and buildings for the battle's scenes and measurements: units of a type from
// EntitiesInfo, each with its brain, under one squad commander; buildings from BuildingsInfo.
#include <memory>

#include "battle/units/IHealth.h"
#include "battle/units/SquadCommander.h"
#include "engine/math/Vector3.h"
#include "foundation/enums/BuildingType.h"

namespace content::battle {

// `count` units in a row across `facing`, centred on `centre`, `spacing` apart, awake and
// visible (as a placed base's squads are). Nothing, logged, for a type without a template.
std::shared_ptr<Kelmora::SquadCommander> SpawnSquad(UnitType type, int level, int count, Side side, const engine::Vector3& centre,
                                                    const engine::Vector3& facing, float spacing = 0.9f);

// An instance of the building's template at `at`, turned `yaw` degrees; none, logged, without
// a template.
engine::GameObject* PlaceBuilding(BuildingType type, int level, const engine::Vector3& at, float yaw = 0.0f);

// Whether a health is still standing.
bool Alive(const BQInterfaces::IHealth* health);

}  // namespace content::battle
