/*
 * Draws every random value from one shared source and shapes it into integers, floats, points and
 * rotations. The source is created on first use from g_seed; InitState and SetSource replace it
 * for all callers. Float results go through Unit, which takes one draw, so a sequence repeats only
 * if the calls come in the same order.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t g_seed = 0x5EED;
std::shared_ptr<RandomSource>& Source() {
    static std::shared_ptr<RandomSource> source = std::make_shared<XoshiroSource>(g_seed);
    return source;
}

// 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
float Unit() { return static_cast<float>(Source()->NextUInt() >> 8) / 16777215.0f; }

}  // namespace

XoshiroSource::XoshiroSource(std::uint64_t seed) {
    std::uint64_t z = seed;
    // Each pass mixes one 64-bit value and splits it into two state words.
    for (int i = 0; i < 4; i += 2) {
        z += 0x9E3779B97F4A7C15ull;
        std::uint64_t x = z;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        x ^= x >> 31;
        s_[i] = static_cast<std::uint32_t>(x);
        s_[i + 1] = static_cast<std::uint32_t>(x >> 32);
    }
    // From an all-zero state the shifts, xors and rotations in NextUInt would yield zero forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t XoshiroSource::NextUInt() {
    std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

std::uint64_t XoshiroSource::StateDigest() const {
    const std::uint64_t lo = s_[0] | static_cast<std::uint64_t>(s_[1]) << 32;
    const std::uint64_t hi = s_[2] | static_cast<std::uint64_t>(s_[3]) << 32;
    return lo ^ (hi * 0x9E3779B97F4A7C15ull);
}

std::uint64_t Random::StateDigest() { return Source()->StateDigest(); }

void Random::InitState(std::uint64_t seed) {
    g_seed = seed;
    Source() = std::make_shared<XoshiroSource>(seed);
}

std::uint64_t Random::Seed() { return g_seed; }

void Random::SetSource(std::shared_ptr<RandomSource> source) {
    Source() = source ? std::move(source) : std::make_shared<XoshiroSource>(g_seed);
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    // Range(5, 2) becomes 3 + Range(0, 3), which gives 3, 4 or 5: the first bound stays included
    // and the second excluded.
    if (max < min) return max + 1 + Range(0, min - max);
    // Subtracting in 64 bits keeps a wide range from overflowing int. With a span of 10, a draw of
    // 0x80000000 gives r = 5; r always stays below the span.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the draw to one call; the bias is below 2^-32 per value.
    std::uint64_t r = (static_cast<std::uint64_t>(Source()->NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r));
}

float Random::Range(float min, float max) { return min + (max - min) * Unit(); }

float Random::value() { return Unit(); }

Vector2 Random::insideUnitCircle() {
    float angle = Unit() * 6.28318530718f;
    // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
    // gives radius 0.5, which encloses a quarter of the area.
    float radius = std::sqrt(Unit());
    return Vector2(std::cos(angle) * radius, std::sin(angle) * radius);
}

Vector3 Random::onUnitSphere() {
    float z = Unit() * 2.0f - 1.0f;
    float angle = Unit() * 6.28318530718f;
    float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(angle), r * std::sin(angle), z);
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(Unit()); }

Quaternion Random::rotation() {
    // Uniform rotation from three unit draws (Shoemake).
    float u1 = Unit(), u2 = Unit() * 6.28318530718f, u3 = Unit() * 6.28318530718f;
    // a² + b² = 1, so the quaternion has unit length.
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3));
}

}  // namespace engine
