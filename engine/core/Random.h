#pragma once
// The engine's one random generator: seedable, and replaceable by a scripted source in tests.
#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t NextUInt() = 0;
    // A digest of where the source stands, for determinism checks; 0 when it cannot tell.
    virtual std::uint64_t StateDigest() const { return 0; }
};

// xoshiro128** seeded through splitmix64: fast, small state, same sequence on every platform.
class XoshiroSource final : public RandomSource {
public:
    explicit XoshiroSource(std::uint64_t seed);
    std::uint32_t NextUInt() override;
    std::uint64_t StateDigest() const override;

private:
    std::uint32_t s_[4];
};

class Random {
public:
    static void InitState(std::uint64_t seed);
    // The seed of the last InitState (a fixed default before any), for logs that name the run.
    static std::uint64_t Seed();
    // nullptr restores a generator seeded from the last InitState seed.
    static void SetSource(std::shared_ptr<RandomSource> source);
    // The current source's StateDigest: equal runs stand at equal digests after every draw.
    static std::uint64_t StateDigest();

    // A whole number in [min, max); min when min == max; for max < min, in (max, min].
    static int Range(int min, int max);
    // A real number in [min, max], either end included.
    static float Range(float min, float max);
    // In [0, 1], both ends included.
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
};

}  // namespace engine
