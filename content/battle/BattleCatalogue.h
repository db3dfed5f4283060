#pragma once
// The battle's editor data: the side data asset, the unit templates of EntitiesInfo and the
// building templates of BuildingsInfo (MakeEntitiesInfo and MakeBuildingsInfo of the catalogues),
// with the placeholder effects, projectiles and animation controllers they use.
#include <memory>

#include "battle/units/SidedData.h"
#include "content/catalogues/Catalogues.h"

namespace content {

std::shared_ptr<SidedData> MakeSidedData();
// How many levels of a building type have a template (MaxLevel + 1).
int BuildingLevels(BuildingType type);

}  // namespace content
