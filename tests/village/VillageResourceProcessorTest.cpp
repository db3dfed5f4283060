// Real-time conversion: settlement over time and stock, collection, the hooks that stop and
// start a building's conversion, the time away, and clocks that move.
#include <gtest/gtest.h>

#include "tests/village/VillageFixture.h"

namespace village_test {
namespace {

using engine::DateTime;

// PRODUCT is the number of units converted per hour. Level 1 makes fewer than level 0 (100 against
// 120), so a count or a speed shows which level's row was used.
constexpr const char* Producing = "Level,HP,COST,TIME,EXP,HQ_LVL,PLAYER_LVL,CAPACITY,PRODUCT\n"
                                  "0,800,50,10,10,0,0,500,120\n1,1100,150,60,20,1,0,900,100\n2,1500,400,300,40,2,1,1500,1300";

class VillageResourceProcessorTest : public VillageFixture {
protected:
    void SetUp() override {
        VillageFixture::SetUp();
        UseTables({{"Treasury", Producing}, {"Workshop", Producing}});
        Boot();
    }
    VillageResourceProcessor::ResourceProcess& Treasury() { return *processor->TreasuryProcess().Value(); }
    VillageResourceProcessor::ResourceProcess& Logs() { return *processor->LogsProcess().Value(); }
    DateTime Now() const { return DateTime::UtcNow(); }
};

TEST_F(VillageResourceProcessorTest, TimeAwayConvertsAtTheNextStartAsFarAsTheStockAllows) {
    struct Case {
        int treasures;
        int converted;
    };
    // 2.5 hours at 120 an hour would make 300 coins: a stock of 1000 allows all of them, a stock
    // of 50 stops at 50.
    for (Case c : {Case{1000, 300}, Case{50, 50}}) {
        SCOPED_TRACE(c.treasures);
        profile->Treasures().SetValue(c.treasures);
        auto treasury = village().AddBuilding(0, BuildingType::Treasury);  // PRODUCT 120 an hour
        EXPECT_TRUE(Treasury().Processing());
        clock->AdvanceSeconds(2.5 * 3600);
        Restart();
        Frames(1);  // the boot step settles every idle building
        EXPECT_EQ(processor->GetCount(ResourceType::Coins), c.converted);
        EXPECT_EQ(profile->Treasures().Value(), c.treasures - c.converted);
        // The start moves to now even when the stock ran out, so the hours that had nothing to
        // convert are not saved up for later stock.
        EXPECT_EQ(Treasury().ProcessStart(), Now());
        village().RemoveMember(village().BuildingsData()[2]);  // pays out and stops
        EXPECT_EQ(profile->Coins().Value(), c.converted);
        profile->Coins().SetValue(0);
    }
}

TEST_F(VillageResourceProcessorTest, AFractionOfAUnitCarriesOverAsTime) {
    profile->Treasures().SetValue(1000);
    auto treasury = village().AddBuilding(1, BuildingType::Treasury);  // PRODUCT 100
    // At 100 an hour a unit takes 36 s, so 918 s make 25 units and leave 18 s. That rest is kept
    // by setting the start 18 s before now, not as a fraction in the count.
    clock->AdvanceSeconds(15 * 60 + 18);  // 25.5 units
    processor->RunRound();
    EXPECT_EQ(processor->GetCount(ResourceType::Coins), 25);
    // Single precision: the half unit comes back as 18 s give or take a millisecond.
    EXPECT_NEAR((Now() - Treasury().ProcessStart()).TotalSeconds(), 18.0, 1e-3);
    EXPECT_EQ(profile->Treasures().Value(), 975);
}

TEST_F(VillageResourceProcessorTest, CollectingPaysTheWholeUnitsAndOtherTypesHaveNone) {
    profile->Logs().SetValue(1000);
    village().AddBuilding(0, BuildingType::Workshop);
    clock->AdvanceSeconds(4.5 * 60);  // 9 units at 120 an hour
    // No round has run yet, so collecting has to settle the 270 s itself before it pays: 30 s a
    // unit gives 9.
    processor->CollectResource(ResourceType::Boards);
    EXPECT_EQ(profile->Boards().Value(), 9);
    EXPECT_EQ(processor->GetCount(ResourceType::Boards), 0);
    EXPECT_EQ(processor->GetCount(ResourceType::Logs), 0);
    EXPECT_EQ(processor->GetCount(ResourceType::Gems), 0);
    processor->CollectResource(ResourceType::Gems);  // nothing happens
    EXPECT_EQ(profile->Gems().Value(), 50);
}

TEST_F(VillageResourceProcessorTest, AnUpgradePaysOutStopsAndRestartsAtTheNewRateFromItsEnd) {
    profile->Logs().SetValue(10000);
    auto workshop = village().AddBuilding(0, BuildingType::Workshop);
    clock->AdvanceSeconds(3600);  // 120 waiting
    upgrades->StartOrResumeUpgrade(workshop);
    EXPECT_EQ(profile->Boards().Value(), 120);
    EXPECT_FALSE(Logs().Processing());
    clock->AdvanceSeconds(60);
    // The 60 s are level 1's TIME, so this round ends the upgrade and conversion starts again at
    // the current time. The processor round after it finds no time elapsed, and the minute of
    // building yields nothing.
    upgrades->RunRound();  // level 1, PRODUCT 100, counted from now
    processor->RunRound();
    EXPECT_EQ(processor->GetCount(ResourceType::Boards), 0);
    EXPECT_TRUE(Logs().Processing());
    EXPECT_EQ(Logs().ProcessSpeed(), 100.0f);
    // 36 minutes at 100 an hour make 60; the old rate of 120 would give 72.
    clock->AdvanceSeconds(36 * 60);  // 60 units
    processor->RunRound();
    EXPECT_EQ(processor->GetCount(ResourceType::Boards), 60);
}

TEST_F(VillageResourceProcessorTest, AWorkshopBoughtUnderConstructionBuildsAndDoesNotConvert) {
    profile->Logs().SetValue(1000);
    // Level -1 is a building still under construction; it reaches level 0 after that row's TIME of
    // 10 s, hence the waits of 9 s and 1 s.
    auto workshop = village().AddBuilding(-1, BuildingType::Workshop);
    EXPECT_TRUE(workshop->Upgrading());
    EXPECT_FALSE(Logs().Processing());
    clock->AdvanceSeconds(9);
    processor->RunRound();
    EXPECT_EQ(processor->GetCount(ResourceType::Boards), 0);
    clock->AdvanceSeconds(1);
    upgrades->RunRound();
    EXPECT_EQ(workshop->Level(), 0);
    EXPECT_TRUE(Logs().Processing());
    EXPECT_EQ(Logs().ProcessStart(), Now());
    EXPECT_EQ(profile->Logs().Value(), 1000);
}

TEST_F(VillageResourceProcessorTest, AClockSetBackConvertsNothingAndForwardAgainGainsNothing) {
    profile->Treasures().SetValue(1000);
    village().AddBuilding(0, BuildingType::Treasury);
    // Taken before the clock moves, to check that neither the round nor the stop and restart below
    // pull the start back to the earlier time.
    const DateTime start = Treasury().ProcessStart();
    clock->AdvanceSeconds(-3 * 3600);
    processor->RunRound();
    village().AddBuilding(0, BuildingType::Workshop);  // any start and stop while back
    // Index 2 is the treasury, so its own conversion stops and starts while the clock is three
    // hours behind.
    upgrades->StartOrResumeUpgrade(village().BuildingsData()[2]);
    upgrades->CancelUpgrade(village().BuildingsData()[2]);
    EXPECT_EQ(Treasury().ProcessStart(), start);
    EXPECT_EQ(processor->GetCount(ResourceType::Coins), 0);
    // The clock ends 30 minutes past the original start. Had the start moved back with the clock,
    // 3.5 hours would count and give 420 units.
    clock->AdvanceSeconds(3 * 3600 + 30 * 60);  // half an hour past the start: 60 units
    processor->RunRound();
    EXPECT_EQ(processor->GetCount(ResourceType::Coins), 60);
}

TEST_F(VillageResourceProcessorTest, RecordsAreWrittenWithTheirFourFieldsAndOnlyWhenChanged) {
    village().AddBuilding(0, BuildingType::Treasury);
    EXPECT_EQ(Read("TreasuryProcess.bson"),
              "{\n  \"$id\": \"1\",\n  \"$type\": \"VillageResourceProcessor+ResourceProcess, Atoll\",\n"
              "  \"_processSpeed\": 120.0,\n  \"_processStart\": \"2026-01-01T00:00:00Z\",\n"
              "  \"_resourceCount\": 0.0,\n  \"_processing\": true\n}");
    EXPECT_FALSE(Treasury().NeedsToSave);
    // With the file gone, a write in the next round would show by bringing it back.
    std::filesystem::remove(Path("TreasuryProcess.bson"));
    clock->AdvanceSeconds(10);
    processor->RunRound();  // no stock: nothing changed, nothing written
    EXPECT_FALSE(std::filesystem::exists(Path("TreasuryProcess.bson")));
}

}  // namespace
}  // namespace village_test
