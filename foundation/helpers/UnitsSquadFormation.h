#pragma once
// The fixed arrangement of a squad's units: the k-th unit of a squad stands at the k-th offset,
// wherever the squad is shown or spawned.
#include <vector>

#include "engine/math/Vector3.h"

class UnitsSquadFormation {
public:
    // Offsets around the squad's position, y always 0. Only 1, 3, 5, 7 and 9 units have one;
    // any other count throws std::out_of_range("No formation for such units count.").
    static std::vector<engine::Vector3> GetFormation(int unitsCount);
};
