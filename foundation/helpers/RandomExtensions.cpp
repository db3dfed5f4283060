/*
 * Settles certain outcomes before drawing, since a draw of exactly 1 would fail p = 1.
 */
#include "foundation/helpers/RandomExtensions.h"

#include "engine/core/Random.h"

bool RandomExtensions::Chance(float p) {
    if (p == 0.0f) return false;
    if (p == 1.0f) return true;
    return engine::Random::value() < p;
}
