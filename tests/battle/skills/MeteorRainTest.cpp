// The great titan's meteor rain and its button: waves of a third of the meteors, landings that
// hurt the enemy side only (each health once), and a button that ignores taps while the rain
// falls and while it reloads.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/skills/GiantsSkillButton.h"
#include "battle/skills/MeteorRain.h"
#include "campaign/Campaign.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "foundation/loading/GameStartType.h"
#include "tests/battle/skills/SkillFixture.h"

namespace battle_test {
namespace {

// Runs the rain and its button through frames with numbers chosen by each test, checking wave
// sizes, who a landing hurts and how the button fills. A test puts its table in with UseSkills
// before the first frame, builds the titan, runs a frame, then raises events by hand or lets time
// pass. The button tests reach the same titan through a reference set on the button and tell an
// accepted tap from an ignored one by the number of analytics events.
class MeteorRainTest : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        // The campaign's state is static and outlives a test, so it is reset before this mission
        // is set and again in TearDown.
        Campaign::Reset();
        // The next mission to play is the last of chapter 0: the great titan's.
        GameStartType::SetSavedGameType(GameType::Campaign);
        GameStartType::SetCampaignMapIndex(7);
        // With 6 completed, mission 7 is next. The inactivity test changes this to 2 and expects
        // the titan to be off.
        Campaign::SetLastCompletedCampaignIndex(6);
    }
    void TearDown() override {
        Campaign::Reset();
        SkillFixture::TearDown();
    }
    // The values are text because they go into a table. Block takes a sorted map, so the columns
    // come out by name and not in the order written here.
    static std::string Rain(int count, const char* duration = "5", const char* reload = "20", const char* first = "8") {
        return Block("MeteorRain", {{"Duration", duration},
                                    {"MeteorCount", std::to_string(count)},
                                    {"MeteorFlyTime", "1.2"},
                                    {"Damage", "120"},
                                    {"Radius", "4"},
                                    {"ReloadTime", reload},
                                    {"FirstReloadTime", first}});
    }
    // Whether the titan is active is already decided when this returns: a test reads activeSelf
    // without running a frame. Game type and campaign progress must therefore be set before the
    // call.
    MeteorRain& Titan() {
        auto& titan = engine::GameObject::Create("GreatTitan");
        auto& rain = titan.AddComponent<MeteorRain>();
        rain._meteorTemplate = engine::Template{"Meteor", [](engine::GameObject&) {}};
        rain._islandSize = 40.0f;
        return rain;
    }
    // With 1000 points one hit of 120 leaves 880 and two would leave 760, so a double hit shows in
    // the result.
    engine::GameObject& Target(const char* name, int layer, const engine::Vector3& at) {
        auto& object = engine::GameObject::Create(name);
        object.SetLayer(layer);
        object.transform().SetPosition(at);
        object.AddComponent<engine::BoxCollider>();
        object.AddComponent<Kelmora::Health>().SetPoints(1000);
        return object;
    }
    int SkillEvents() const {
        return static_cast<int>(std::count(analytics->names.begin(), analytics->names.end(), "Giant skill used"));
    }
    // The condition never holds, so the frames run until the time is used up.
    void Wait(float seconds) {
        RunUntil([] { return false; }, seconds);
    }
};

struct WaveCase {
    int count;
    int perWave;
};

class MeteorWavesTest : public MeteorRainTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(MeteorWavesTest, EachOfThreeWavesSendsAThirdRoundedDown) {
    UseSkills(Rain(GetParam().count));
    MeteorRain& rain = Titan();
    Frames(1);
    rain.Skill();
    // Erupt is called directly with no frames between, so the totals depend on the calls alone: 10
    // meteors give 3, 6 and 9.
    for (int wave = 1; wave <= MeteorRain::EruptionsCount; ++wave) {
        rain.Erupt();
        EXPECT_EQ(rain.MeteorsSpawned(), wave * GetParam().perWave) << "wave " << wave;
    }
    rain.Erupt();  // an extra event makes nothing beyond the count
    // After 9 of 10 the extra call may still send the one left over, hence an upper bound and not
    // an exact count.
    EXPECT_LE(rain.MeteorsSpawned(), GetParam().count);
}

// The counts cover a remainder (10), an even split (12) and fewer meteors than waves (2 / 3 gives
// 0).
INSTANTIATE_TEST_SUITE_P(Counts, MeteorWavesTest, ::testing::Values(WaveCase{10, 3}, WaveCase{12, 4}, WaveCase{2, 0}),
                         [](const auto& info) { return "Count" + std::to_string(info.param.count); });

TEST_F(MeteorRainTest, OutsideTheGreatTitansMissionTheRainIsInactive) {
    GameStartType::SetSavedGameType(GameType::Usual);
    EXPECT_FALSE(Titan().gameObject().activeSelf());
    GameStartType::SetSavedGameType(GameType::Campaign);
    Campaign::SetLastCompletedCampaignIndex(2);
    EXPECT_FALSE(Titan().gameObject().activeSelf());
}

TEST_F(MeteorRainTest, ALandingHurtsEnemyBuildingsAndUnitsOnceAndSparesThePlayers) {
    UseSkills(Rain(3));
    MeteorRain& rain = Titan();
    Frames(1);
    auto& building = Target("Building", Layers::BuildingNumber, {1, 0, 0});
    auto& enemy = Target("Enemy", Layers::EnemyUnitsNumber, {0, 0, 2});
    // An overlap query can return one unit once per collider; the landing must still take 120 and
    // not 240.
    enemy.AddComponent<engine::SphereCollider>();  // a second collider
    auto& own = Target("Own", Layers::UnitsNumber, {2, 0, 0});
    // At distance 9 it lies outside the radius of 4, while the own unit at 2 is inside and is
    // spared only for its side.
    auto& far = Target("Far", Layers::EnemyUnitsNumber, {9, 0, 0});
    auto& meteor = engine::GameObject::Create("Meteor").AddComponent<MeteorRain::Meteor>();
    meteor.damage = 120;
    meteor.radius = 4.0f;
    meteor.time = 0.5f;
    meteor.target = engine::Vector3::zero();
    meteor.transform().SetPosition({0, 20, 0});
    // A Ref turns false once its object is destroyed, so it can be tested after the meteor is
    // gone; the plain reference could not.
    engine::Ref<engine::GameObject> stone = &meteor.gameObject();
    Frames(1);
    EXPECT_EQ(HealthOf(building).Points(), 1000) << "not before it lands";
    Wait(0.6f);
    EXPECT_EQ(HealthOf(building).Points(), 880);
    EXPECT_EQ(HealthOf(enemy).Points(), 880);
    EXPECT_EQ(HealthOf(own).Points(), 1000);
    EXPECT_EQ(HealthOf(far).Points(), 1000);
    // The flight takes 0.5 s and the stone stays 1 s more; 0.6 s and 1.1 s of waiting add up to
    // 1.7 s, past both.
    Wait(1.1f);
    EXPECT_FALSE(stone) << "gone a second after landing";
    (void)rain;
}

class GiantsSkillButtonTest : public MeteorRainTest {
protected:
    // The references are filled in before the first frame, so a test calls this first and runs
    // Frames(1) afterwards.
    GiantsSkillButton& Button(MeteorRain& rain) {
        auto& object = engine::GameObject::Create("SkillButton");
        object.AddComponent<engine::Button>();
        auto& button = object.AddComponent<GiantsSkillButton>();
        button._meteorRain = &rain;
        button._filledImage = &object.AddComponent<engine::Image>();
        button.titan = &rain.gameObject();
        return button;
    }
    // The click event is raised directly, past any input handling, so ignoring a tap is left to
    // the skill button itself.
    static void Tap(GiantsSkillButton& button) { button.GetComponent<engine::Button>()->onClick.Invoke(); }
    static float FillOf(GiantsSkillButton& button) { return button._filledImage->fillAmount(); }
};

TEST_F(GiantsSkillButtonTest, TheFirstLoadThenTapsOnlyWhenReady) {
    UseSkills(Rain(12, "5", "20", "8"));
    GiantsSkillButton& button = Button(Titan());
    Frames(1);
    EXPECT_FALSE(button.SkillLoaded());
    EXPECT_LT(FillOf(button), 0.01f);
    Tap(button);
    EXPECT_EQ(SkillEvents(), 0) << "loading";
    Wait(4.0f);
    // 4 s of the first load of 8 s.
    EXPECT_NEAR(FillOf(button), 0.5f, 0.02f);
    Wait(4.2f);
    EXPECT_TRUE(button.SkillLoaded());
    EXPECT_EQ(FillOf(button), 1.0f);

    Tap(button);
    EXPECT_EQ(SkillEvents(), 1);
    EXPECT_FALSE(button.SkillLoaded());
    // The fill runs down over the duration: after 2.5 of 5 s half is left.
    Wait(2.5f);
    EXPECT_NEAR(FillOf(button), 0.5f, 0.02f) << "draining";
    Tap(button);
    Wait(10.0f);
    // 12.5 s after the accepted tap, 5 s went to the drain and 7.5 of the 20 s reload are done:
    // 0.375. Had the tap at 2.5 s restarted the cycle, this would be 0.25.
    EXPECT_NEAR(FillOf(button), 0.375f, 0.02f) << "reloading";
    Tap(button);
    EXPECT_EQ(SkillEvents(), 1) << "taps in the drain and the reload do nothing";
    // This brings the total to 25.1 s, just past drain and reload together.
    Wait(12.6f);
    EXPECT_TRUE(button.SkillLoaded());
    Tap(button);
    EXPECT_EQ(SkillEvents(), 2);
}

TEST_F(GiantsSkillButtonTest, NoDrainAndNoReloadMakeItReadyAtOnce) {
    // Zero times must not end in a division by zero: the fill has to be exactly 1 after a single
    // frame.
    UseSkills(Rain(12, "0", "0", "0"));
    GiantsSkillButton& button = Button(Titan());
    Frames(1);
    EXPECT_TRUE(button.SkillLoaded()) << "a first load of 0 s";
    Tap(button);
    Frames(1);
    EXPECT_TRUE(button.SkillLoaded());
    EXPECT_EQ(FillOf(button), 1.0f);
    Tap(button);
    EXPECT_EQ(SkillEvents(), 2);
}

TEST_F(GiantsSkillButtonTest, AButtonWhoseTitanIsInactiveHidesItself) {
    UseSkills(Rain(12));
    MeteorRain& rain = Titan();
    // The mission set up here leaves the titan active, so it is switched off by hand before the
    // button first runs.
    rain.gameObject().SetActive(false);
    GiantsSkillButton& button = Button(rain);
    Frames(1);
    EXPECT_FALSE(button.gameObject().activeSelf());
}

}  // namespace
}  // namespace battle_test
