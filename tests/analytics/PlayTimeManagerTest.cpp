// Play time: the saved total and its older form, minutes reported once each, tracked minutes,
// and the time of each place.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "analytics/AppsFlyerWrapper.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/analytics/AnalyticsFixture.h"

using Analytics::PlayTimeManager;
using Analytics::SpotType;
using engine::PlayerPrefs;

namespace {

class PlayTimeManagerTest : public atoll_test::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // The lambda reads the member at each call, so assigning clock moves time for the tracker.
        // It captures this test, and the base TearDown removes it.
        PlayTimeManager::SetClock([this] { return clock; });
        UseFakes();
    }
    // The listener is added once the component exists, so a minute reported while it is being
    // added would not land in minutes.
    PlayTimeManager& Make() {
        auto& tracker = engine::GameObject::Create("PlayTime").AddComponent<PlayTimeManager>();
        tracker.OnTrackPlaytimeMinute.Add([this](int m) { minutes.push_back(m); });
        return tracker;
    }
    // Moves time and runs one frame, which is when new minutes are noticed. Assigning clock alone
    // changes what PlaytimeSeconds returns but reports nothing.
    void At(double seconds) {
        clock = seconds;
        Frames(1);
    }
    std::vector<std::string> Social() const {
        std::vector<std::string> out;
        // Keeps only entries that begin with "social:" and cuts off those 7 characters, so each
        // record counts once and not once for each client.
        for (const auto& c : *calls)
            if (c.rfind("social:", 0) == 0) out.push_back(c.substr(7));
        return out;
    }

    double clock = 0.0;
    std::vector<int> minutes;
};

TEST_F(PlayTimeManagerTest, AFirstRunWritesTheSecondsSinceStart) {
    clock = 12.7;
    auto& tracker = Make();
    EXPECT_EQ(PlayerPrefs::GetInt("playtimeSeconds"), 12);
    EXPECT_FALSE(PlayerPrefs::HasKey("playtime"));
    clock = 20.0;
    // Whole seconds are kept: 12 from the start at 12.7, plus the 7.3 s since, gives 19.3 and so
    // 19.
    EXPECT_EQ(tracker.PlaytimeSeconds(), 19);
}

TEST_F(PlayTimeManagerTest, AnOlderInstallContinuesFromItsMinutes) {
    PlayerPrefs::SetInt("playtime", 7);
    clock = 3.0;
    auto& tracker = Make();
    // 7 minutes are 420 s, plus the 3 s since launch. The old key is then removed, so its minutes
    // cannot be added again.
    EXPECT_EQ(tracker.PlaytimeSeconds(), 423);
    EXPECT_EQ(PlayerPrefs::GetInt("playtimeSeconds"), 423);
    EXPECT_FALSE(PlayerPrefs::HasKey("playtime"));
}

TEST_F(PlayTimeManagerTest, NewMinutesAreReportedOnceAndTrackedMinutesByName) {
    PlayerPrefs::SetInt("playtimeSeconds", 59);
    auto& tracker = Make();
    At(0.5);  // 59.5 s in all
    EXPECT_TRUE(minutes.empty());
    At(1.2);  // 60.2 s
    EXPECT_EQ(minutes, std::vector<int>{1});
    // Minute 1 is a tracked one and sends a second record under its own name beside the general
    // "Playtime".
    EXPECT_EQ(Social(), (std::vector<std::string>{"Playtime", "playtime1"}));
    EXPECT_EQ(PlayerPrefs::GetInt("playtimeSeconds"), 60);
    // 60 s were saved at 1.2, so this is 60.3 s: still minute 1, and not reported again.
    At(1.5);
    EXPECT_EQ(minutes.size(), 1u);

    calls->clear();
    At(302.0);  // 60 s saved at 1.2, plus 300.8 s: minute 6, reported but not tracked
    EXPECT_EQ(tracker.PlaytimeMinutes(), 6);
    EXPECT_EQ(minutes.back(), 6);
    EXPECT_EQ(Social(), (std::vector<std::string>{"Playtime"}));

    minutes.clear();
    // The save at 302.0 kept 360 s and dropped the 0.8, so 180 s more make exactly 540.
    At(482.0);  // 540 s: minute 9
    At(602.0);  // 660 s in one frame: minute 10 is skipped
    EXPECT_EQ(PlayerPrefs::GetInt("playtimeSeconds"), 660);
    EXPECT_EQ(minutes, (std::vector<int>{9, 11}));
}

TEST_F(PlayTimeManagerTest, APlaceContinuesFromItsSavedTime) {
    auto& tracker = Make();
    clock = 10.0;
    tracker.SetSpotType(SpotType::Village);
    clock = 40.0;
    tracker.SetSpotType(SpotType::Arena);
    // Leaving a place saves its time: the Village ran from 10 to 40. The first 10 s, before a
    // place was set, are not counted.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("spotTimeVillage"), 30.0f);
    clock = 50.0;
    tracker.SetSpotType(SpotType::Village);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("spotTimeArena"), 10.0f);
    clock = 55.0;
    // The 30 s saved earlier plus 5 s of this visit. Reading does not save; SavePlaytime below
    // writes the running sum.
    EXPECT_FLOAT_EQ(tracker.GetSpotTime(), 35.0f);
    tracker.SavePlaytime();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("spotTimeVillage"), 35.0f);
}

TEST_F(PlayTimeManagerTest, ASwitchBeforeTheStartDoesNotLoseTheOlderTotal) {
    PlayerPrefs::SetInt("playtime", 2);
    clock = 1.0;
    auto& tracker = PlayTimeManager::Instance();  // made on demand, e.g. by a record
    tracker.SetSpotType(SpotType::Village);
    // 2 old minutes and 1 s since launch. A switch that began a new total from zero would lose the
    // 120 s.
    EXPECT_EQ(tracker.PlaytimeSeconds(), 121);
}

TEST_F(PlayTimeManagerTest, TheWrapperReportsMinutesOnceTheProfileExists) {
    Make();
    engine::GameObject::Create("AppsFlyer").AddComponent<Analytics::MonoWrappers::AppsFlyerWrapper>();
    // One frame lets the wrapper start and subscribe; an Invoke before that would reach nobody.
    Frames(1);
    PlayTimeManager::Instance().OnTrackPlaytimeMinute.Invoke(3);
    EXPECT_TRUE(attributionA->sent.empty());
    // A profile at level 0 counts as existing. Minute 3 was dropped rather than kept back, so only
    // minute 4 is sent.
    Analytics::ProfileAccess::SetProfileSource([] { return Analytics::ProfileFacts{0, "u"}; });
    PlayTimeManager::Instance().OnTrackPlaytimeMinute.Invoke(4);
    ASSERT_EQ(attributionA->sent.size(), 1u);
    EXPECT_EQ(attributionA->sent[0].first, "timer");
    EXPECT_EQ(attributionA->sent[0].second, (services::AttributionClientA::TextMap{{"time", "4"}}));
}

TEST_F(PlayTimeManagerTest, ConversionCallbacksNeedAProviderReadyAtTheWrappersStart) {
    // SetUp has already created a hub with ready providers, so it is reset and made again with the
    // gate held.
    Analytics::Analytic::ResetForTests();
    attributionA->gate.hold = true;
    UseFakes();
    auto& wrapper = engine::GameObject::Create("AppsFlyer").AddComponent<Analytics::MonoWrappers::AppsFlyerWrapper>();
    Frames(1);
    // The provider becomes ready one frame too late: the wrapper has already started and does not
    // look for it again, so the callback logs nothing.
    attributionA->gate.Finish();
    wrapper.onConversionDataSuccess("x");
    EXPECT_TRUE(attributionA->logged.empty());
}

}  // namespace

TEST_F(PlayTimeManagerTest, ImpossibleSavedTotalsAreClampedAndSumsStopAtTheTop) {
    struct Case {
        const char* name;
        const char* prefs;      // the prefs.json a damaged or hand-edited install holds
        int atStart;            // the total once the tracker has started, 5 s after launch
        int afterAnHour;        // and an hour later
        bool warned;
    };
    const int top = std::numeric_limits<int>::max();
    // A valid saved total counts on from the tracker's start, so it is unchanged at 5 s. Old
    // minutes and rejected totals also take in the 5 s since launch, so -5 counts as 0 and gives
    // 5. An hour more would carry 2147483600 past the int maximum of 2147483647, so the sum stops
    // there.
    const Case cases[] = {
        {"near the int maximum", "{\"int\": {\"playtimeSeconds\": 2147483600}}", 2147483600, top, false},
        {"at the int maximum", "{\"int\": {\"playtimeSeconds\": 2147483647}}", top, top, false},
        {"below zero", "{\"int\": {\"playtimeSeconds\": -5}}", 5, 3605, true},
        {"old minutes past the top", "{\"int\": {\"playtime\": 2147483647}}", top, top, false},
        {"old minutes below zero", "{\"int\": {\"playtime\": -3}}", 5, 3605, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Trackers left by the case before are destroyed before prefs.json is replaced, so they
        // cannot write over the new values. The loop runs until none is found.
        for (auto* go = engine::GameObject::Find("PlayTime"); go; go = engine::GameObject::Find("PlayTime"))
            engine::DestroyImmediate(*go);
        logs.clear();
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before the prefs held in memory are discarded.
        std::ofstream(dataDir / "prefs.json", std::ios::binary) << c.prefs;
        PlayerPrefs::DiscardUnsaved();
        clock = 5.0;
        auto& tracker = Make();
        EXPECT_EQ(tracker.PlaytimeSeconds(), c.atStart);
        At(3605.0);
        EXPECT_EQ(tracker.PlaytimeSeconds(), c.afterAnHour);
        tracker.SavePlaytime();
        EXPECT_EQ(PlayerPrefs::GetInt("playtimeSeconds"), c.afterAnHour);
        // Only a negative value is warned about; stopping at the top is silent. The logs were
        // cleared for this case, so earlier warnings do not count.
        EXPECT_EQ(CountLogs(engine::LogType::Warning) > 0, c.warned);
    }
}
