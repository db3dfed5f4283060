// The hub: creation order, the queue held until every provider is ready, delivery order,
// failures of providers and of their creation, the bound of the queue and the side channels.
#include <gtest/gtest.h>

#include "analytics/NonParametricEvent.h"
#include "analytics/providers/AdjustProvider.h"
#include "analytics/providers/AppsflyerProvider.h"
#include "analytics/providers/FacebookProvider.h"
#include "analytics/providers/FirebaseProvider.h"
#include "analytics/providers/MAXProvider.h"
#include "tests/analytics/AnalyticsFixture.h"

using Analytics::Analytic;
using Analytics::Events::EventType;
using Analytics::Events::NonParametricEvent;
using Analytics::Events::ParameterEvent;

namespace {

class AnalyticHubTest : public atoll_test::AnalyticsFixture {
protected:
    static void Fire(const std::string& name) { Analytic::FireEvent(NonParametricEvent(name, EventType::Battle)); }
    // Expands each name into its four expected calls in provider order, so {"A", "B"} gives A's
    // four entries and then B's four. The MAX provider has no entry because none of the fakes
    // notes a call for it.
    static std::vector<std::string> Delivered(std::initializer_list<std::string> names) {
        std::vector<std::string> out;
        for (const auto& n : names)
            for (const char* p : {"social:", "mobile:", "attrA:", "attrB:"}) out.push_back(p + n);
        return out;
    }
};

// This order is also the order of delivery that Delivered and the other tests count on.
TEST_F(AnalyticHubTest, ProvidersAreMadeInTheirFixedOrder) {
    UseFakes();
    std::vector<std::string> names;
    for (const auto& p : Analytic::ProvidersList()) names.push_back(Analytic::QualifiedTypeName(*p));
    EXPECT_EQ(names, (std::vector<std::string>{"Analytics.FacebookProvider", "Analytics.FirebaseProvider",
                                               "Analytics.Providers.AppsflyerProvider", "Analytics.MAXProvider",
                                               "Analytics.AdjustProvider"}));
}

TEST_F(AnalyticHubTest, RecordsWaitForTheLastProviderThenArriveInFiringOrder) {
    // The hold is set before UseFakes, since the start callback reaches the gate while the hub is
    // being created.
    social->gate.hold = true;
    UseFakes();
    Fire("A");
    Fire("B");
    EXPECT_TRUE(calls->empty());
    EXPECT_EQ(Analytic::QueuedEvents(), 2u);

    social->gate.Finish();  // the social network's start calls back
    EXPECT_TRUE(calls->empty()) << "the queue drains only when a record is fired";
    // C joins the queue behind A and B, and firing it is what sends all three, oldest first.
    Fire("C");
    EXPECT_EQ(*calls, Delivered({"A", "B", "C"}));
    EXPECT_EQ(Analytic::QueuedEvents(), 0u);

    calls->clear();
    Fire("D");
    EXPECT_EQ(*calls, Delivered({"D"}));
}

// The failure is caught for each record and provider: B is still offered to the provider that
// threw on A, so two errors are logged.
TEST_F(AnalyticHubTest, AThrowingProviderDoesNotStopTheOthers) {
    mobile->throws = true;
    UseFakes();
    Fire("A");
    Fire("B");
    // FakeMobile throws before it notes the call, which is why no "mobile:" entry appears.
    EXPECT_EQ(*calls, (std::vector<std::string>{"social:A", "attrA:A", "attrB:A", "social:B", "attrA:B", "attrB:B"}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Unable to log event A using Analytics.FirebaseProvider provider",
                                                  "Unable to log event B using Analytics.FirebaseProvider provider"}));
}

// A null client makes the creation of its provider fail. What was made earlier in the same block
// stays, so the third block keeps Appsflyer and MAX and loses only Adjust.
TEST_F(AnalyticHubTest, AFailedCreationKeepsTheProvidersMadeSoFar) {
    social = nullptr;  // the first block fails, creation goes on
    attributionB = nullptr;  // the last step of the third block fails
    UseFakes();
    std::vector<std::string> names;
    for (const auto& p : Analytic::ProvidersList()) names.push_back(Analytic::QualifiedTypeName(*p));
    EXPECT_EQ(names, (std::vector<std::string>{"Analytics.FirebaseProvider", "Analytics.Providers.AppsflyerProvider",
                                               "Analytics.MAXProvider"}));
    // One error for each of the two null clients.
    EXPECT_EQ(Errors().size(), 2u);
    Fire("A");
    EXPECT_EQ(*calls, (std::vector<std::string>{"mobile:A", "attrA:A"}));
}

TEST_F(AnalyticHubTest, TheQueueKeepsTheNewestRecordsWithOneWarning) {
    social->gate.hold = true;
    UseFakes();
    // With room for N records, firing R0 to R(N+4) pushes out R0 to R4 and leaves R5 at the front.
    for (std::size_t i = 0; i < Analytic::MaxQueuedEvents + 5; ++i) Fire("R" + std::to_string(i));
    EXPECT_EQ(Analytic::QueuedEvents(), Analytic::MaxQueuedEvents);
    int dropWarnings = 0;
    // The comparison adds 1 for a matching message and 0 otherwise, so five dropped records must
    // still give a single warning.
    for (const auto& [type, message] : logs) dropWarnings += message.find("oldest are dropped") != std::string::npos;
    EXPECT_EQ(dropWarnings, 1);
    social->gate.Finish();
    Fire("last");  // joins a full queue, so R5 goes too
    // Stops the test here, since front and back on an empty list are undefined.
    ASSERT_FALSE(calls->empty());
    EXPECT_EQ(calls->front(), "social:R6");
    EXPECT_EQ(calls->back(), "attrB:last");
}

// A provider that exists but is still starting is reported as null, the same as a missing one. MAX
// has no held gate and is found at once.
TEST_F(AnalyticHubTest, GetProviderFindsOnlyAReadyProvider) {
    attributionA->gate.hold = true;
    UseFakes();
    EXPECT_EQ(Analytic::GetProvider<Analytics::Providers::AppsflyerProvider>(), nullptr);
    attributionA->gate.Finish();
    EXPECT_NE(Analytic::GetProvider<Analytics::Providers::AppsflyerProvider>(), nullptr);
    EXPECT_NE(Analytic::GetProvider<Analytics::MAXProvider>(), nullptr);
}

TEST_F(AnalyticHubTest, TheAttributionChannelSkipsTheQueueAndDropsWhileNotReady) {
    attributionA->gate.hold = true;
    social->gate.hold = true;
    UseFakes();
    // Fired while its client is held, so it is lost, not queued: after Finish only "progress"
    // arrives.
    Analytic::FireAppsflyer(ParameterEvent(EventType::Progress, "early"));
    attributionA->gate.Finish();
    Analytics::Events::TextParameters map;
    map["type"] = "Campaign";
    map["campaign"] = "3";
    map["status"] = "win";
    Analytic::FireAppsflyer(ParameterEvent(EventType::Progress, "progress", map));
    ASSERT_EQ(attributionA->sent.size(), 1u) << "sent while the social provider still starts; the early one dropped";
    EXPECT_EQ(attributionA->sent[0].first, "progress");
    // The pairs keep the order of insertion; sorted keys would put "campaign" first.
    EXPECT_EQ(attributionA->sent[0].second,
              (services::AttributionClientA::TextMap{{"type", "Campaign"}, {"campaign", "3"}, {"status", "win"}}));
    // Dropping the early record is silent, with no error logged.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AnalyticHubTest, ProvidersRenderTheArguments) {
    // The source is set before the record is built, because a record reads the profile in its
    // constructor.
    Analytics::ProfileAccess::SetProfileSource([] { return Analytics::ProfileFacts{4, "u-1"}; });
    UseFakes();
    Fire("Cannon shoot");
    EXPECT_EQ(social->lastParameters["Type"], "Battle");
    EXPECT_EQ(social->lastParameters["UserID"], "u-1");
    EXPECT_EQ(social->lastParameters["Parameters"]["PlayerLevel"], 4);
    // The backend's text is the save files' form: tagged and indented.
    EXPECT_NE(mobile->lastValue.find("\"$type\": \"Analytics.Events.StatParameters, Atoll\""), std::string::npos);
    // This form writes the category as a number, while the social and attribution clients get the
    // name "Battle".
    EXPECT_NE(mobile->lastValue.find("\"Type\": 4"), std::string::npos);
    ASSERT_EQ(attributionA->sent.size(), 1u);
    const auto& values = attributionA->sent[0].second;
    // The third pair is the record's DateTime, which changes from run to run and is left
    // unchecked.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], (std::pair<std::string, std::string>{"Type", "Battle"}));
    EXPECT_EQ(values[1], (std::pair<std::string, std::string>{"UserID", "u-1"}));
    EXPECT_EQ(values[3].first, "Parameters");
    // The nested map reaches this client as compact JSON text inside one value. LastCampaign is -1
    // because the test sets no campaign source.
    EXPECT_EQ(values[3].second, R"({"PlayerLevel":4,"LastCampaign":-1,"PlayTime":0,"SpotType":"None"})");
}

}  // namespace
