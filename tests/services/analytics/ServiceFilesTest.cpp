// A headless minute with the stand-in clients: every record delivered leaves one JSON line in
// each client's file, records fired before the services started included; a client switched
// off writes nothing.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "analytics/Analytic.h"
#include "analytics/AppsFlyerWrapper.h"
#include "analytics/NonParametricEvent.h"
#include "analytics/PlayTimeManager.h"
#include "analytics/ProfileAccess.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "services/settings/ServiceSettings.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace {

using Analytics::Analytic;

// Fires a record at its start and every ten seconds.
class Reporter : public engine::Component {
public:
    // Firing at the start as well as on the interval puts one record ahead of the timed ones, so a
    // run of sixty seconds gives 1 + 6 = 7.
    void Start() override { Fire(); }
    void Update() override {
        elapsed += engine::Time::deltaTime();
        if (elapsed >= 10.0f) {
            // Subtracting the interval instead of setting zero keeps the part of a frame that ran
            // past ten seconds, so the error does not add up over the minute.
            elapsed -= 10.0f;
            Fire();
        }
    }
    void Fire() {
        ++fired;
        Analytic::FireEvent(Analytics::Events::NonParametricEvent("Cannon shoot", Analytics::Events::EventType::Battle));
    }
    float elapsed = 0.0f;
    int fired = 0;
};

// Parsing runs with exceptions off, so a line that is not JSON becomes a discarded value in the
// list instead of ending the test. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

// An empty name counts every line of the given call. Otherwise the name is compared with the
// "name" argument or, where a client writes none, with "eventToken", which lets one helper serve
// clients with different line layouts.
int Count(const std::vector<nlohmann::json>& lines, const std::string& call, const std::string& name = {}) {
    int n = 0;
    for (const auto& l : lines)
        if (l.value("call", "") == call && (name.empty() || l["args"].value("name", l["args"].value("eventToken", "")) == name))
            ++n;
    return n;
}

class ServiceFilesTest : public atoll_test::RuntimeFixture {
protected:
    // The base fixture goes first. The override has to follow ClearOverrides, which would wipe it,
    // and it must be in place before a test runs frames, since it keeps the level client from
    // writing.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Analytic::ResetForTests();
        services::ServiceSettings::ClearOverrides();
        services::ServiceSettings::Override("analytics.level.enabled", "false");
        Analytics::ProfileAccess::SetProfileSource([] { return Analytics::ProfileFacts{2, "headless"}; });
    }
    // Analytic, ProfileAccess and ServiceSettings are used through static calls, so what a test
    // leaves in them would outlive it; they are put back before the runtime goes.
    void TearDown() override {
        Analytic::ResetForTests();
        Analytics::ProfileAccess::Reset();
        services::ServiceSettings::ClearOverrides();
        RuntimeFixture::TearDown();
    }
    // Each client writes to a file named after its service, under the test's own data directory.
    std::filesystem::path File(const std::string& service) const { return dataDir / "analytics" / (service + ".jsonl"); }
};

TEST_F(ServiceFilesTest, AHeadlessMinuteLeavesOneLinePerDeliveredRecord) {
    auto& tracker = engine::GameObject::Create("PlayTime").AddComponent<Analytics::PlayTimeManager>();
    engine::GameObject::Create("AppsFlyer").AddComponent<Analytics::MonoWrappers::AppsFlyerWrapper>();
    auto& reporter = engine::GameObject::Create("Reporter").AddComponent<Reporter>();
    // The extra half second gives room for rounding in the summed frame times, so the sixth
    // ten-second mark and the full minute are both surely passed, while the next mark at 70
    // seconds stays far off.
    runtime->RunFor(60.5f, 1.0f / 60.0f);
    ASSERT_EQ(tracker.PlaytimeMinutes(), 1);
    ASSERT_EQ(Analytic::QueuedEvents(), 0u);

    // The reporter's records plus the minute's two ("Playtime" and "playtime1").
    const int delivered = reporter.fired + 2;
    // Fixing the number at seven keeps the comparisons below from passing with nothing fired;
    // delivered is then 7 + 2 = 9.
    ASSERT_EQ(reporter.fired, 7);
    const auto social = Lines(File("social_events"));
    EXPECT_EQ(Count(social, "LogAppEvent"), delivered);
    EXPECT_EQ(Count(social, "LogAppEvent", "Cannon shoot"), reporter.fired);
    EXPECT_EQ(Count(social, "ActivateApp"), 1);
    EXPECT_EQ(Count(Lines(File("mobile_analytics")), "LogEvent"), delivered);
    const auto attribution = Lines(File("attribution_a"));
    // This client gets one more line than the others: 9 delivered records and the timer make 10.
    EXPECT_EQ(Count(attribution, "SendEvent"), delivered + 1) << "and the minute's \"timer\"";
    EXPECT_EQ(Count(attribution, "SendEvent", "timer"), 1);
    EXPECT_EQ(Count(Lines(File("attribution_b")), "TrackEvent"), delivered);
    EXPECT_FALSE(std::filesystem::exists(File("level_analytics")));
    for (const auto& line : social) EXPECT_FALSE(line.is_discarded());
}

TEST_F(ServiceFilesTest, SideChannelsWriteTheirCalls) {
    // Both calls come before the first frame, so they have to be held until the client runs.
    Analytic::FireBbEvent("CompleteTutorial", 1.0f);
    Analytic::FireBbProgress(Analytic::ProgressionStatus::Complete, "Campaign_Complete", "3");
    runtime->RunFrames(2);
    nlohmann::json params = {{"level_number", 4}, {"level_name", "arena"}};
    // The call goes straight to the level client, past the event queue, so a missing file shows
    // that the client itself obeys the setting.
    Analytic::Services().level->ReportEvent("level_start", nlohmann::ordered_json(params));
    const auto game = Lines(File("game_analytics"));
    ASSERT_EQ(Count(game, "NewDesignEvent", "CompleteTutorial"), 1) << "kept until the service started";
    // The progress record was fired after the design event, so it is the last line of the file.
    EXPECT_EQ(game.back()["args"]["environment"], "Campaign_Complete");
    EXPECT_EQ(game.back()["args"]["stage"], "3");
    EXPECT_FALSE(std::filesystem::exists(File("level_analytics"))) << "switched off";
}

}  // namespace
