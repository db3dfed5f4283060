// The health bars: shown at the first damage in the side's look, tweened fills, the fade five
// seconds after the last change, removal after death, the distance scale and the guard of a bar
// bound at no points.
#include <gtest/gtest.h>

#include "battle/units/HealthBar.h"
#include "battle/units/SpawnHealthBar.h"
#include "battle/units/UICanvasForHealthBar.h"
#include "content/skills/HealthBars.h"
#include "engine/render/Camera.h"
#include "tests/battle/skills/SkillFixture.h"

namespace battle_test {
namespace {

// Each test makes a unit with known points, changes them through its health and then lets time
// pass to watch the bar. The bar is made by the unit's spawner component at its start, so a frame
// has to run before BarOf can be used. The waits are cumulative: every check depends on the total
// time since the last change of points.
class HealthBarTest : public SkillFixture {
protected:
    void BuildScene(engine::Scene& scene) override {
        SkillFixture::BuildScene(scene);
        auto& eye = engine::GameObject::Create("Main Camera");
        // Camera::main() finds the camera by this tag. Its place 100 units in front of the origin
        // is the distance the scale test counts on.
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 0, -100});
        eye.AddComponent<engine::Camera>();
        content::skills::BuildHealthBarCanvas();
    }
    // A unit whose statistics leave it at `points`, with its spawner added after them.
    engine::GameObject& Barred(int points, Side side = Side::Enemy) {
        auto& unit = Unit(UnitType::Legionary, side);
        // The setter has to be added before the spawner, as starts run in that order. Otherwise
        // the bar would be bound before the unit has its 200 points.
        unit.AddComponent<PointsSetter>().points = points;
        content::skills::AddHealthBar(unit, 2.0f);
        return unit;
    }
    static HealthBar& BarOf(engine::GameObject& unit) { return *unit.GetComponent<SpawnHealthBar>()->Bar(); }
    static float Alpha(HealthBar& bar) { return bar.transform().GetChild(0)->gameObject().GetComponent<engine::Image>()->color().a; }
    static float FillOf(HealthBar& bar) { return bar.imageHealthBar->fillAmount(); }
    void Wait(float seconds) {
        // The condition is never true, so this runs for the full time.
        RunUntil([] { return false; }, seconds);
    }

    // Stands in for the statistics: sets the points at its start, before the spawner's.
    class PointsSetter : public engine::Component {
    public:
        int points = 0;
        void Start() override { GetComponent<Kelmora::Health>()->SetPoints(points); }
    };
};

TEST_F(HealthBarTest, TheFirstHitShowsTheSidesBarTweeningToTheNewShareThenItFades) {
    auto& unit = Barred(200);
    Frames(1);
    HealthBar& bar = BarOf(unit);
    EXPECT_FALSE(bar.gameObject().activeSelf()) << "hidden until hit";
    EXPECT_EQ(bar.HealthPoints(), 200.0f);
    HealthOf(unit).SetPoints(150);
    EXPECT_TRUE(bar.gameObject().activeSelf());
    EXPECT_EQ(bar.imageHealthBar->sprite()->name, sidedData->sprite[Side::Enemy].name);
    // The share is 150 of 200, or 0.75. After 0.25 s the fill is still on its way down from 1, and
    // after 0.55 s in all it has arrived.
    Wait(0.25f);
    EXPECT_GT(FillOf(bar), 0.75f);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(FillOf(bar), 0.75f);
    EXPECT_FLOAT_EQ(Alpha(bar), 1.0f);
    // The waits now add up to 4.75 s, just inside the five seconds. The next one brings them to
    // 5.35 s, when the fade has begun, and the last one to 5.85 s, when it is complete.
    Wait(4.2f);
    EXPECT_TRUE(bar.Blending());
    Wait(0.6f);
    EXPECT_FALSE(bar.Blending()) << "five seconds without change";
    EXPECT_LT(Alpha(bar), 1.0f);
    Wait(0.5f);
    EXPECT_FLOAT_EQ(Alpha(bar), 0.0f);
    EXPECT_TRUE(bar.gameObject().activeSelf()) << "faded, not hidden";
}

TEST_F(HealthBarTest, AHitThreeSecondsLaterRestartsTheCount) {
    auto& unit = Barred(200);
    Frames(1);
    HealthBar& bar = BarOf(unit);
    HealthOf(unit).SetPoints(150);
    Wait(3.0f);
    HealthOf(unit).SetPoints(100);
    Wait(4.5f);
    EXPECT_TRUE(bar.Blending()) << "7.5 s after the first hit, 4.5 s after the second";
    EXPECT_FLOAT_EQ(Alpha(bar), 1.0f);
    // That makes 5.1 s since the second hit, so the count ran from there and not from the first.
    Wait(0.6f);
    EXPECT_FALSE(bar.Blending());
}

TEST_F(HealthBarTest, TheDeathBlowEmptiesTheBarWhichGoesASecondLater) {
    auto& unit = Barred(200);
    Frames(1);
    // The reference turns false once its object is destroyed, so the test can ask about the bar
    // after it has gone.
    engine::Ref<HealthBar> bar = &BarOf(unit);
    HealthOf(unit).SetPoints(150);
    Wait(0.6f);
    HealthOf(unit).SetPoints(0);
    // The bar has to outlive the blow long enough to be seen emptying. At 0.6 s it is there with a
    // fill of zero, and at 1.1 s it is gone.
    Wait(0.6f);
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(FillOf(*bar), 0.0f);
    Wait(0.5f);
    EXPECT_FALSE(bar) << "destroyed 1 s after death";
}

TEST_F(HealthBarTest, TheBarScalesWithTheCameraDistance) {
    auto& unit = Barred(200);
    Frames(1);
    HealthBar& bar = BarOf(unit);
    // With a scaling modifier of 1 the size is the base divided by the distance: 20000 over 100
    // gives 200 on both axes.
    bar.baseSizeModifier = 20000.0f;
    bar.scalingModifier = 1.0f;
    bar.SetPositionAndSize();
    EXPECT_FLOAT_EQ(bar.transform().localScale().x, 200.0f);
    EXPECT_FLOAT_EQ(bar.transform().localScale().y, 200.0f);
    // The bar hangs two units above the unit, the height that Barred passes on, and is placed at
    // the screen point of that spot.
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(bar.transform().position().x, screen.x, 1e-3f);
    EXPECT_NEAR(bar.transform().position().y, screen.y, 1e-3f);
}

TEST_F(HealthBarTest, ABarBoundAtNoPointsLogsAnErrorAndStaysFull) {
    auto& unit = Barred(0, Side::Friend);
    Frames(1);
    HealthBar& bar = BarOf(unit);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[HealthBar]"), 1);
    // A share of zero points cannot be worked out, so a later change must leave the fill at 1
    // instead of producing a meaningless number.
    HealthOf(unit).SetPoints(-10);
    Wait(0.6f);
    EXPECT_FLOAT_EQ(FillOf(bar), 1.0f);
}

TEST_F(HealthBarTest, ASecondCanvasGivesWay) {
    Frames(1);
    UICanvasForHealthBar* first = UICanvasForHealthBar::Instance();
    ASSERT_NE(first, nullptr);
    engine::Ref<engine::GameObject> second = &content::skills::BuildHealthBarCanvas();
    Frames(1);
    // The canvas that came first remains the instance, so bars already attached to it keep their
    // parent.
    EXPECT_EQ(UICanvasForHealthBar::Instance(), first);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace battle_test
