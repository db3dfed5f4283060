// Construction and upgrade timers: starts, completions by time and at once, cancels, misuse,
// the time away, pauses, offset changes and a clock set back.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "tests/village/VillageFixture.h"

namespace village_test {
namespace {

// Boots a village for each test and records upgrade events in a journal, in the order they fire.
// Tests that need time to pass either move the clock and call RunRound themselves, which fixes the
// exact second a round sees, or play frames and let the timer start the round.
class VillageUpgradesTest : public VillageFixture {
protected:
    void SetUp() override {
        VillageFixture::SetUp();
        Boot();
        // The listeners go on after Boot, so nothing fired while booting reaches the journal.
        upgrades->OnMemberUpgraded.Add([this](const auto& m) { journal.push_back("upgraded " + Name(*m)); });
        upgrades->OnMemberStartUpgrade.Add([this](const auto& m) { journal.push_back("start " + Name(*m)); });
        upgrades->OnMemberUpgradeStartOrResume.Add([this](const auto& m) { journal.push_back("resume " + Name(*m)); });
        upgrades->OnMemberUpgradeCancelled.Add([this](const auto& m) { journal.push_back("cancel " + Name(*m)); });
    }
    // Gives the type and the level at the moment of the event, such as "TownHall.1". The cast to a
    // reference throws std::bad_cast if the member is not a Building.
    static std::string Name(const UpgradeableBuilding& m) {
        const auto& b = dynamic_cast<const Building&>(m);
        return std::string(EnumName(b.BuildingType())) + "." + std::to_string(b.Level());
    }
    // Relies on the town hall being first in the village's list. It is looked up on each call, so
    // the tests can use it after Restart as well.
    std::shared_ptr<Building> TownHall() { return village().BuildingsData()[0]; }
    std::vector<std::string> journal;
};

TEST_F(VillageUpgradesTest, ABoughtBuildingBuildsByTheTimerAndPaysRowZeroExp) {
    // Adding at level -1 starts the upgrade by itself; no StartOrResumeUpgrade call is needed.
    auto workshop = village().AddBuilding(-1, BuildingType::Workshop);  // TIME 10, EXP 10 in row 0
    EXPECT_TRUE(workshop->Upgrading());
    // A new start fires both events, start before resume, and both still see level -1 because the
    // level rises only on completion.
    EXPECT_EQ(journal, (std::vector<std::string>{"start Workshop.-1", "resume Workshop.-1"}));
    EXPECT_EQ(provider->Fired("Building upgrade begin"), 1);
    EXPECT_NE(Read(VillageFileName).find("\"_upgradeStartTime\": \"2026-01-01T03:00:00+03:00\""), std::string::npos);
    // Exactly one second of the 10 is left, which is not yet due; at 9.5 s half a second is left,
    // and the next round completes it.
    clock->AdvanceSeconds(9.0);
    upgrades->RunRound();
    EXPECT_EQ(workshop->Level(), -1);
    clock->AdvanceSeconds(0.5);  // less than a second left: due
    upgrades->RunRound();
    EXPECT_EQ(workshop->Level(), 0);
    EXPECT_FALSE(workshop->Upgrading());
    EXPECT_EQ(profile->Xp().Value(), 10);
    EXPECT_EQ(journal.back(), "upgraded Workshop.0");
    // The search text stops after the year, so it would match any start in 2026, and the check
    // holds whether the field is left out or written with a cleared value.
    EXPECT_EQ(Read(VillageFileName).find("\"_upgradeStartTime\": \"2026"), std::string::npos);
    EXPECT_EQ(provider->Fired("Building upgrade boost"), 0);  // no event for a completion by time
}

TEST_F(VillageUpgradesTest, AStepTakesTheNextRowsTimeAndPaysItsExp) {
    auto townHall = TownHall();
    // The row used is that of the level being reached: from level 2 the step takes row 3.
    townHall->SetLevel(2);
    upgrades->StartOrResumeUpgrade(townHall);
    clock->AdvanceSeconds(899);  // TIME of row 3 is 900
    upgrades->RunRound();
    EXPECT_EQ(townHall->Level(), 2);
    clock->AdvanceSeconds(1);
    upgrades->RunRound();
    EXPECT_EQ(townHall->Level(), 3);
    // The total is row 3's alone, so SetLevel paid nothing for the levels it jumped over.
    EXPECT_EQ(profile->Xp().Value(), 90);  // EXP of row 3
}

TEST_F(VillageUpgradesTest, TwoDueInOneRoundCompleteInMemberOrder) {
    // The treasury is started first but completes second: a round follows the order of the
    // village's members, not the order of the starts.
    auto treasury = village().AddBuilding(0, BuildingType::Treasury);
    upgrades->StartOrResumeUpgrade(treasury);
    upgrades->StartOrResumeUpgrade(TownHall());
    journal.clear();
    clock->AdvanceSeconds(60);
    upgrades->RunRound();
    EXPECT_EQ(journal, (std::vector<std::string>{"upgraded TownHall.1", "upgraded Treasury.1"}));
}

TEST_F(VillageUpgradesTest, StartingAnUpgradingMemberThrowsAndChangesNothing) {
    upgrades->StartOrResumeUpgrade(TownHall());
    const auto start = TownHall()->UpgradeStartTime();
    // The five seconds make a restarted timer visible: a second start written now would differ
    // from the one kept above.
    clock->AdvanceSeconds(5);
    journal.clear();
    EXPECT_THROW(upgrades->StartOrResumeUpgrade(TownHall()), std::logic_error);
    EXPECT_EQ(TownHall()->UpgradeStartTime(), start);
    EXPECT_TRUE(journal.empty());
}

TEST_F(VillageUpgradesTest, MisuseIsRefusedWithItsMessage) {
    auto stranger = std::dynamic_pointer_cast<UpgradeableBuilding>(Building::CreateBuilding(0, BuildingType::Treasury));
    auto idle = std::dynamic_pointer_cast<UpgradeableBuilding>(TownHall());
    auto busyStranger = std::dynamic_pointer_cast<UpgradeableBuilding>(Building::CreateBuilding(0, BuildingType::Treasury));
    // Sets a start time without going through the village, so the checks for an upgrading member
    // pass and the one for membership is what refuses it.
    busyStranger->SetupUpgradeTime();
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    const Case cases[] = {
        {[&] { upgrades->CancelUpgrade(nullptr); }, "Attempt to cancel upgrade of null building"},
        {[&] { upgrades->CancelUpgrade(idle); }, "Attempt to cancel upgrade of not upgrading building"},
        {[&] { upgrades->CancelUpgrade(busyStranger); }, "Attempt to cancel upgrade of building not in village"},
        {[&] { upgrades->ForceFinishUpgrade(nullptr); }, "Attempt to force finish null building"},
        {[&] { upgrades->ForceFinishUpgrade(idle); }, "Attempt to force finish upgrade of not upgrading building"},
        {[&] { upgrades->ForceFinishUpgrade(busyStranger); }, "Attempt to force finish upgrade of building not in village"},
        {[&] { upgrades->CanUpgrade(nullptr); }, "Attempt to know if can upgrade null building"},
        {[&] { upgrades->CanUpgrade(stranger); }, "Attempt to check upgrade of building not in village"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // This records a failure without throwing, so the catch below does not take it for the
            // expected error.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A refused call must not fire an event before it throws.
    EXPECT_TRUE(journal.empty());
}

TEST_F(VillageUpgradesTest, CancelKeepsTheLevelAndClearsTheStartInTheFile) {
    auto townHall = TownHall();
    townHall->SetLevel(3);
    upgrades->StartOrResumeUpgrade(townHall);
    clock->AdvanceSeconds(100);
    upgrades->CancelUpgrade(townHall);
    // The level stays at 3, the one the upgrade started from.
    EXPECT_EQ(townHall->Level(), 3);
    EXPECT_FALSE(townHall->Upgrading());
    EXPECT_EQ(journal.back(), "cancel TownHall.3");
    EXPECT_EQ(Read(VillageFileName).find("\"_upgradeStartTime\": \"2026"), std::string::npos);
    EXPECT_EQ(provider->Fired("Building upgrade canceled"), 1);
}

TEST_F(VillageUpgradesTest, ForceFinishCompletesAtOnceAndReportsTheNewLevel) {
    upgrades->StartOrResumeUpgrade(TownHall());
    // Neither the clock nor a round is needed. The step pays its experience as a timed one does,
    // but it also sends the boost event, which a completion by time does not.
    upgrades->ForceFinishUpgrade(TownHall());
    EXPECT_EQ(TownHall()->Level(), 1);
    EXPECT_EQ(profile->Xp().Value(), 30);
    EXPECT_EQ(provider->Fired("Building upgrade boost"), 1);
}

TEST_F(VillageUpgradesTest, ARoundGoesOnPastAThrowingListener) {
    auto treasury = village().AddBuilding(0, BuildingType::Treasury);
    upgrades->StartOrResumeUpgrade(TownHall());
    upgrades->StartOrResumeUpgrade(treasury);
    // This listener throws for both buildings. The second one still completes, so an exception
    // ends only that member's notification and not the round.
    upgrades->OnMemberUpgraded.Add([](const auto&) { throw std::runtime_error("listener broke"); });
    clock->AdvanceSeconds(60);
    upgrades->RunRound();
    EXPECT_EQ(TownHall()->Level(), 1);
    EXPECT_EQ(treasury->Level(), 1);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 2);
}

TEST_F(VillageUpgradesTest, TheTimerRunsOnScaledSecondsAndNotWhilePaused) {
    upgrades->StartOrResumeUpgrade(TownHall());  // 60 s
    engine::Time::SetTimeScale(0);
    // Twice the needed time passes, but no round runs at scale 0.
    Play(120);
    EXPECT_EQ(TownHall()->Level(), 0);
    engine::Time::SetTimeScale(1);
    // Only the rounds were held back, not the clock: the upgrade is long overdue, so a little over
    // one second, enough for one round, completes it.
    Play(1.1);
    EXPECT_EQ(TownHall()->Level(), 1);
}

TEST_F(VillageUpgradesTest, AnOffsetChangeMidUpgradeMovesNoDueMoment) {
    upgrades->StartOrResumeUpgrade(TownHall());  // due 60 s after 03:00 local
    clock->AdvanceSeconds(30);
    // Only the local reading changes, not the instant, so 30 of the 60 seconds are still left.
    clock->SetOffset(Offset - 3600);  // the clocks go back an hour
    upgrades->RunRound();
    EXPECT_EQ(TownHall()->RemainingUpgradeTimeSeconds(), 30);
    // The round changed nothing, so the file still has the text written under the old offset.
    EXPECT_NE(Read(VillageFileName).find("\"_upgradeStartTime\": \"2026-01-01T03:00:00+03:00\""), std::string::npos);
    TownHall()->SetLevel(0);  // any change rewrites the file: the same instant at the new offset
    // 03:00 at +03:00 and 02:00 at +02:00 are both midnight UTC.
    EXPECT_NE(Read(VillageFileName).find("\"_upgradeStartTime\": \"2026-01-01T02:00:00+02:00\""), std::string::npos);
    clock->AdvanceSeconds(30);
    upgrades->RunRound();
    EXPECT_EQ(TownHall()->Level(), 1);
}

TEST_F(VillageUpgradesTest, AClockSetBackAndForwardCompletesNothingEarlyAndLosesNothing) {
    upgrades->StartOrResumeUpgrade(TownHall());
    // The clock now stands two hours before the start, so the elapsed time is negative.
    clock->AdvanceSeconds(-7200);
    upgrades->RunRound();
    EXPECT_EQ(TownHall()->Level(), 0);
    // The price is capped at the full 60 seconds; without the cap it would be worked out for 7260.
    EXPECT_EQ(TownHall()->GemsUpgradeCost(), UpgradeableBuilding::SecondsToGems(60));
    // Back to 59 seconds after the start: one second is left, so the detour neither added nor lost
    // time.
    clock->AdvanceSeconds(7200 + 59);
    upgrades->RunRound();
    EXPECT_EQ(TownHall()->Level(), 0);
    clock->AdvanceSeconds(1);
    upgrades->RunRound();
    EXPECT_EQ(TownHall()->Level(), 1);
}

TEST_F(VillageUpgradesTest, AnUpgradeThatRanOutWhileClosedCompletesOneSecondAfterBoot) {
    upgrades->StartOrResumeUpgrade(TownHall());
    clock->AdvanceSeconds(3600);
    Restart();
    // Booting does not complete the overdue upgrade itself; that is left to the first round.
    EXPECT_TRUE(TownHall()->Upgrading());
    // The first round falls after frame 30 and no later than frame 65.
    Frames(30);
    EXPECT_EQ(TownHall()->Level(), 0);
    Frames(35);
    EXPECT_EQ(TownHall()->Level(), 1);
    // The experience is paid on completion after the restart, the same 30 as for a step finished
    // while playing.
    EXPECT_EQ(profile->Xp().Value(), 30);
}

}  // namespace
}  // namespace village_test
