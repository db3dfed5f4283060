#pragma once
// Collecting what a producing building has converted: the money goes into the profile through
// the resource converter, and the money sprites fly the amount actually paid from the pointer.
#include "engine/math/Vector2.h"

class Building;

class ResourceCollection {
public:
    // Nothing for a building that produces nothing. Answers the amount paid.
    static int Collect(const Building& building, const engine::Vector2& screenPoint);
};
