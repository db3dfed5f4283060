#pragma once
// A yes/no draw with a given probability, through the engine's generator.
class RandomExtensions {
public:
    // 0 gives false and 1 true without drawing; otherwise a draw r in [0, 1] gives r < p.
    static bool Chance(float p);
};
