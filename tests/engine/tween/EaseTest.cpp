/*
 * Checks the easing functions against a table of known values and the keyed AnimationCurve against
 * results worked out by hand. The table serves two tests: one samples each curve in it at four
 * points, the other turns each name into text and back. InOutElastic is not in the table, so it is
 * checked separately in both respects. Everything here is a plain function of its input, so no
 * runtime is booted.
 */
#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using namespace engine;
using engine::tween::Ease;

namespace {

// One curve with its expected output at a quarter and at half of the way. InQuad, for example,
// gives 0.25 * 0.25 = 0.0625 and 0.5 * 0.5 = 0.25. The ends need no fields, as each curve runs
// from 0 to 1.
struct EaseCase {
    Ease ease;
    float at25;
    float at50;
};

// Reference values of the standard curves at t = 0.25 and t = 0.5 (Back with overshoot 1.70158,
// Elastic with amplitude 1 and period 0.3).
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.5f},
    {Ease::InSine, 0.0761205f, 0.2928932f},      {Ease::OutSine, 0.3826834f, 0.7071068f},
    {Ease::InOutSine, 0.1464466f, 0.5f},         {Ease::InQuad, 0.0625f, 0.25f},
    {Ease::OutQuad, 0.4375f, 0.75f},             {Ease::InOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, 0.015625f, 0.125f},          {Ease::OutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, 0.0625f, 0.5f},           {Ease::InQuart, 0.00390625f, 0.0625f},
    {Ease::OutQuart, 0.68359375f, 0.9375f},      {Ease::InOutQuart, 0.03125f, 0.5f},
    {Ease::InQuint, 0.0009765625f, 0.03125f},    {Ease::OutQuint, 0.7626953f, 0.96875f},
    {Ease::InOutQuint, 0.015625f, 0.5f},         {Ease::InExpo, 0.0055243f, 0.03125f},
    {Ease::OutExpo, 0.8232233f, 0.96875f},       {Ease::InOutExpo, 0.015625f, 0.5f},
    {Ease::InCirc, 0.0317542f, 0.1339746f},      {Ease::OutCirc, 0.6614378f, 0.8660254f},
    {Ease::InOutCirc, 0.0669873f, 0.5f},         {Ease::InBack, -0.0641366f, -0.0876975f},
    {Ease::OutBack, 0.8174097f, 1.0876975f},     {Ease::InOutBack, -0.0996818f, 0.5f},
    {Ease::InElastic, -0.0055243f, -0.015625f},  {Ease::OutElastic, 0.9116117f, 1.015625f},
    {Ease::InBounce, 0.0273438f, 0.234375f},     {Ease::OutBounce, 0.4726563f, 0.765625f},
    {Ease::InOutBounce, 0.1171875f, 0.5f},
};

TEST(Ease, EveryCurveHitsItsReferenceValues) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(tween::EaseName(c.ease)));
        EXPECT_NEAR(tween::Evaluate(c.ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(tween::Evaluate(c.ease, 0.25f), c.at25, 2e-5f);
        EXPECT_NEAR(tween::Evaluate(c.ease, 0.5f), c.at50, 2e-5f);
        EXPECT_NEAR(tween::Evaluate(c.ease, 1.0f), 1.0f, 1e-5f);
    }
}

TEST(Ease, InOutElasticMeetsItsEndsAndMiddle) {
    EXPECT_NEAR(tween::Evaluate(Ease::InOutElastic, 0.0f), 0.0f, 1e-6f);
    // The first half of the curve hands over to the second here, so a mismatch between them would
    // show as a jump.
    EXPECT_NEAR(tween::Evaluate(Ease::InOutElastic, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(tween::Evaluate(Ease::InOutElastic, 1.0f), 1.0f, 1e-6f);
}

TEST(Ease, BackOvershootIsAdjustable) {
    EXPECT_NEAR(tween::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);  // no overshoot: a cubic
    // InBack is t * t * ((s + 1) * t - s) for an overshoot s. At t = 0.5, s = 3 gives -0.25 and
    // the default 1.70158 about -0.088, so more overshoot dips deeper.
    EXPECT_LT(tween::Evaluate(Ease::InBack, 0.5f, 3.0f), tween::Evaluate(Ease::InBack, 0.5f));
}

TEST(Ease, NamesRoundTrip) {
    for (const EaseCase& c : kCases) EXPECT_EQ(tween::ParseEase(tween::EaseName(c.ease)), c.ease);
    EXPECT_EQ(tween::ParseEase("InOutElastic"), Ease::InOutElastic);
    // Names are case-sensitive, and an unknown one gives an empty optional.
    EXPECT_FALSE(tween::ParseEase("outquad").has_value());
    // Tweens without a SetEase call use this, so another value would change how they move.
    EXPECT_EQ(tween::kDefaultEase, Ease::OutQuad);
}

TEST(AnimationCurve, LinearAndHermiteSegments) {
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    // The line rises 4 over 2 seconds, so half a second gives 1.
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);  // held outside the keys
    EXPECT_FLOAT_EQ(line.Evaluate(3.0f), 4.0f);

    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    // 3 * t^2 - 2 * t^3 at 0.25 is 0.1875 - 0.03125.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep

    // Hermite with unit tangents is the straight line again.
    AnimationCurve sloped({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
    EXPECT_NEAR(sloped.Evaluate(0.3f), 0.3f, 1e-6f);

    AnimationCurve keys;
    // Added out of order on purpose: the keys must end up sorted by time, with time 1 at index 1.
    keys.AddKey({1.0f, 10.0f});
    keys.AddKey({0.0f, 0.0f});
    keys.AddKey({1.0f, 2.0f});  // replaces the key at the same time
    ASSERT_EQ(keys.keys().size(), 2u);
    EXPECT_FLOAT_EQ(keys.keys()[1].value, 2.0f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

}  // namespace
