/*
 * Computes easing curves as closed formulas of t and converts between eases and their names.
 * Evaluate picks the formula in one switch and hands the bounce and elastic families to two
 * helpers; In and InOut bounce are mirrored or halved forms of OutBounce. No state is kept, and t
 * is not clamped here, so a caller passing values outside 0 to 1 gets whatever the chosen formula
 * yields there.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::tween {
namespace {

constexpr float kPi = Mathf::PI;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period, bool in) {
    // The decaying power never reaches zero (2 to the -10 is about 0.001), so both ends are pinned
    // to exact values.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (period <= 0.0f) period = 0.3f;
    float s;
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        s = period / 4.0f;
    } else {
        // s shifts the sine so that the amplitude times sin(-s * 2 pi / period) is -1, which makes
        // the out curve start at 0 and the in curve end at 1. For amplitude 1 this equals the
        // quarter period used above.
        s = period / (2.0f * kPi) * std::asin(1.0f / amplitude);
    }
    if (in) {
        t -= 1.0f;
        return -(amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period));
    }
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

// Indexed by the enum's numeric value in both directions, so the order must match Ease exactly; a
// new ease needs its name at the same position.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",   "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",  "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint", "InOutQuint", "InExpo",    "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",   "OutBack",    "InOutBack",    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float amplitude, float period) {
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        // Both halves meet at 0.5: the second gives -1 + 3 * 0.5 there.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1.0f; return u * u * u + 1.0f; }
        case Ease::InOutCubic: { if (t < 0.5f) return 4.0f * t * t * t; float u = 2.0f * t - 2.0f; return 0.5f * u * u * u + 1.0f; }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: { float u = t - 1.0f; return 1.0f - u * u * u * u; }
        case Ease::InOutQuart: { if (t < 0.5f) return 8.0f * t * t * t * t; float u = t - 1.0f; return 1.0f - 8.0f * u * u * u * u; }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { float u = t - 1.0f; return u * u * u * u * u + 1.0f; }
        case Ease::InOutQuint: { if (t < 0.5f) return 16.0f * t * t * t * t * t; float u = t - 1.0f; return 1.0f + 16.0f * u * u * u * u * u; }
        // Pinned at 0 because the power alone would still give about 0.001.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        // Max keeps the square root's argument from going negative when t lies slightly past 1.
        case Ease::InCirc: return 1.0f - std::sqrt(Mathf::Max(0.0f, 1.0f - t * t));
        case Ease::OutCirc: { float u = t - 1.0f; return std::sqrt(Mathf::Max(0.0f, 1.0f - u * u)); }
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(Mathf::Max(0.0f, 1.0f - 4.0f * t * t)));
            { float u = 2.0f * t - 2.0f; return 0.5f * (std::sqrt(Mathf::Max(0.0f, 1.0f - u * u)) + 1.0f); }
        // Dips below zero first: with the default overshoot, t = 0.5 gives about -0.088.
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: { float u = t - 1.0f; return u * u * ((s + 1.0f) * u + s) + 1.0f; }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would halve the overshoot too. The larger factor
            // makes up for it: by default k is about 2.59 and the dip stays near 10 percent, as in
            // InBack.
            const float k = s * 1.525f;
            if (t < 0.5f) { float u = 2.0f * t; return 0.5f * (u * u * ((k + 1.0f) * u - k)); }
            float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InElastic: return Elastic(t, amplitude, period, true);
        case Ease::OutElastic: return Elastic(t, amplitude, period, false);
        case Ease::InOutElastic:
            // Each half is the whole curve squeezed into half the time, so its period halves too.
            if (period <= 0.0f) period = 0.45f;
            // The default period has to be set before these calls, since Elastic would replace a
            // zero with 0.3.
            if (t < 0.5f) return 0.5f * Elastic(2.0f * t, amplitude, period, true);
            return 0.5f * Elastic(2.0f * t - 1.0f, amplitude, period, false) + 0.5f;
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // At t = 0.25 the first half takes OutBounce(0.5) = 0.765625 and returns about 0.117.
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // A value outside the enum eases linearly, in line with the name EaseName gives it.
    return t;
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine::tween
