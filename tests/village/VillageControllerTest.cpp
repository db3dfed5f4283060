/*
 * Plays a player's taps, drags and keys against the village and checks what becomes of the
 * selection, the members, the saved file and the balances. A selection can change with or without
 * a notification, and much here depends on that difference: a listener counts the notifications
 * while SelectedMember shows the selection itself. Counters and sound counts are cumulative, so a
 * test resets them or takes a starting value just before the action it measures. The last test
 * stands apart and checks how squads are set out on a transport, in a runtime that it builds and
 * takes down itself.
 */
#include "village/VillageController.h"

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/sound/EventNames.h"
#include "tests/village/VillageSceneFixture.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "village/Temple.h"
#include "village/VillageTransport.h"

namespace village_test {
namespace {

using engine::KeyCode;
using engine::Vector3;

class VillageControllerTest : public VillageSceneFixture {
protected:
    void SetUp() override {
        VillageSceneFixture::SetUp();
        OpenVillage();
        selections = 0;
        // Added once the village is open, so selections made while opening are not counted. The
        // listener also keeps the member it was told of, which is null when the selection was
        // cleared.
        controller->OnBuildingSelected.Add([this](const Member& member) {
            ++selections;
            lastSelected = member;
        });
    }
    // A level-0 Treasury at (0, 0) with `coins` Coins converted and waiting.
    std::shared_ptr<Building> TreasuryHolding(int coins) {
        auto treasury = village().AddBuilding(0, BuildingType::Treasury);
        profile->Treasures().SetValue(1000);
        // PRODUCT 600 an hour: a coin every 6 seconds.
        clock->AdvanceSeconds(6.0 * coins + 1.0);
        processor->RunRound();
        Frames(1);
        return treasury;
    }

    // Counts notifications, not changes of selection; a silent change leaves it as it was.
    int selections = 0;
    Member lastSelected;
};

TEST_F(VillageControllerTest, ATapOnAProducerWithTenWaitingCollectsSilentlyAndTheNextOneSelects) {
    struct Case {
        int waiting;
        bool collects;
    };
    // 9 lies just below the limit of ten and 12 above it, so the same tap selects in one run and
    // collects in the other.
    for (const Case c : {Case{9, false}, Case{12, true}}) {
        SCOPED_TRACE(c.waiting);
        for (auto& building : village().BuildingsData())
            if (building->BuildingType() == BuildingType::Treasury) village().RemoveMember(building);
        // The second run must start without a selection, or its first tap would not be a new one.
        // The counter is cleared after this call because selecting null notifies as well.
        controller->SelectMember(nullptr);
        selections = 0;
        auto treasury = TreasuryHolding(c.waiting);
        ASSERT_EQ(processor->GetCount(ResourceType::Coins), c.waiting);
        const int coins = profile->Coins().Value();
        const int clicks = OneShots(EventNames::Click_Building);

        TapMember(treasury);
        EXPECT_EQ(controller->SelectedMember(), treasury) << "the selection changes either way";
        if (c.collects) {
            EXPECT_EQ(profile->Coins().Value(), coins + c.waiting);
            EXPECT_EQ(selections, 0) << "a collection tells nobody";
            EXPECT_FALSE(Shown(selected)) << "no menu";
            EXPECT_EQ(OneShots(EventNames::Click_Building), clicks + 1);

            // The coins are gone now, so the same tap falls through to a normal selection. The
            // Treasury was already selected silently by the first tap, which is why this one
            // brings the menu and the notification but no punch and no sound.
            TapMember(treasury);
            EXPECT_EQ(selections, 1);
            EXPECT_EQ(lastSelected, treasury);
            EXPECT_TRUE(Shown(selected));
            EXPECT_FALSE(engine::tween::IsTweening(treasury->Visualization()->transform())) << "no punch for the selection itself";
            EXPECT_EQ(OneShots(EventNames::Click_Building), clicks + 1) << "no second sound";
        } else {
            EXPECT_EQ(profile->Coins().Value(), coins);
            EXPECT_EQ(selections, 1);
            EXPECT_TRUE(Shown(selected));
            EXPECT_TRUE(engine::tween::IsTweening(treasury->Visualization()->transform())) << "the new selection punches";
            EXPECT_EQ(OneShots(EventNames::Click_Building), clicks + 1);
        }
    }
}

TEST_F(VillageControllerTest, ATapOnTheGroundClearsTheSelectionAndTellsTheMenus) {
    auto townHall = FirstOf(BuildingType::TownHall);
    TapMember(townHall);
    ASSERT_EQ(lastSelected, townHall);
    // A spot where no member stands.
    TapWorld(Vector3(-2.5f, 0.0f, 7.5f));
    // One notification for the town hall and one for the null that replaced it.
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(lastSelected, nullptr);
    EXPECT_FALSE(Shown(selected));
    EXPECT_TRUE(menus->AllIsInactive());
}

// The Treasury stands at (0, 0); the drag's first move lands `distance` units behind it.
TEST_F(VillageControllerTest, ADragBegunWithinFiveUnitsMovesTheMemberAndOneBegunFartherClearsTheSelection) {
    // The distance is measured where the drag's first move lands, not where the finger went down.
    struct Case {
        float distance;
        bool drags;
    };
    for (const Case c : {Case{4.0f, true}, Case{6.0f, false}}) {
        SCOPED_TRACE(c.distance);
        for (auto& building : village().BuildingsData())
            if (building->BuildingType() == BuildingType::Treasury) village().RemoveMember(building);
        auto treasury = village().AddBuilding(0, BuildingType::Treasury);
        // The drag points below are plain world coordinates that fit a Treasury standing at the
        // origin.
        ASSERT_EQ(treasury->Position(), Utility::IntVector2(0, 0));
        Frames(1);
        TapMember(treasury);
        ASSERT_EQ(controller->SelectedMember(), treasury);
        // Reset after the tap, whose own notification would otherwise be counted against the drag.
        selections = 0;
        const int drops = OneShots(EventNames::Drop_Building);
        const std::string file = Read(VillageFileName);

        // Press, first move, end. For 4 the press is at 4.8, the drag begins at 4 and ends at 9.
        // Those 5 units from the first move are one cell, so the Treasury goes from (0, 0) to (0,
        // 1). For 6 even the first move is too far away and nothing is picked up.
        DragWorld({Vector3(0, 0, c.distance + 0.8f), Vector3(0, 0, c.distance), Vector3(0, 0, c.distance + 5.0f)});
        EXPECT_EQ(selections, 0) << "nobody is told";
        if (c.drags) {
            EXPECT_EQ(treasury->Position(), Utility::IntVector2(0, 1)) << "the grab offset keeps the model under the finger";
            EXPECT_EQ(OneShots(EventNames::Drop_Building), drops + 1);
            EXPECT_EQ(controller->SelectedMember(), treasury);
        } else {
            EXPECT_EQ(treasury->Position(), Utility::IntVector2(0, 0));
            EXPECT_EQ(controller->SelectedMember(), nullptr) << "cleared silently";
            EXPECT_EQ(Read(VillageFileName), file);
            EXPECT_EQ(OneShots(EventNames::Drop_Building), drops);
        }
        // The dragging state has to be empty after either outcome, or a later drag would start
        // with a leftover member.
        EXPECT_FALSE(controller->IsDragging());
        EXPECT_EQ(controller->DraggedBuilding(), nullptr);
    }
}

TEST_F(VillageControllerTest, ADragOntoATakenCellLeavesBothWhereTheyWere) {
    auto treasury = village().AddBuilding(0, BuildingType::Treasury);
    Frames(1);
    TapMember(treasury);
    const std::string file = Read(VillageFileName);
    // From the Treasury at (0, 0) onto the Shipyard at (0, -1).
    DragWorld({Vector3(0, 0, 1.0f), Vector3(0, 0, 0.2f), Vector3(0, 0, -4.8f)});
    EXPECT_EQ(treasury->Position(), Utility::IntVector2(0, 0));
    EXPECT_EQ(FirstOf(BuildingType::Shipyard)->Position(), Utility::IntVector2(0, -1));
    EXPECT_EQ(Read(VillageFileName), file);
}

TEST_F(VillageControllerTest, RPutsTheSelectionIntoItsStore) {
    // An upgrading Workshop at level 2: stored at its level, the upgrade cancelled, no refund.
    auto workshop = village().AddBuilding(2, BuildingType::Workshop);
    upgrades->StartOrResumeUpgrade(workshop);
    Frames(1);
    // Taken while the upgrade is running, so an equal balance after storing means that cancelling
    // it paid nothing back.
    const int boards = profile->Boards().Value();
    TapMember(workshop);
    ASSERT_EQ(controller->SelectedMember(), workshop);
    HoldKey(KeyCode::R, 1);
    // Comparing the full list shows that there is one entry and that it keeps level 2, not the
    // level 3 the upgrade was heading for.
    EXPECT_EQ(store->Buildings().Value(), (StoreController::Entries{{BuildingType::Workshop, 2}}));
    EXPECT_FALSE(workshop->Upgrading());
    EXPECT_EQ(profile->Boards().Value(), boards);
    EXPECT_EQ(FirstOf(BuildingType::Workshop), nullptr);
    EXPECT_EQ(Read(VillageFileName).find("\"_buildingType\": 2"), std::string::npos) << "the file no longer holds it";
    EXPECT_EQ(lastSelected, nullptr) << "the menus hear of the removal";
    EXPECT_EQ(OneShots(EventNames::Building_Destroy), 1);

    // A squad of level 3 goes to the barracks.
    auto squad = village().AddSquad(3, UnitType::Pirate);
    Frames(1);
    controller->SelectMember(squad);
    HoldKey(KeyCode::R, 1);
    const auto& barracksSquads = UnitCollectionController::UnitCollection().Value();
    // Searched for and not compared as a whole, since the barracks may hold other squads too.
    EXPECT_NE(std::find(barracksSquads.begin(), barracksSquads.end(), UnitAndLevel(UnitType::Pirate, 3)), barracksSquads.end());
    EXPECT_TRUE(village().SquadsData().empty());

    // A prop is simply deleted.
    auto prop = village().AddProp(PropType::Altar);
    Frames(1);
    controller->SelectMember(prop);
    HoldKey(KeyCode::R, 1);
    const auto members = village().VillageMembers();
    EXPECT_EQ(std::find(members.begin(), members.end(), Member(prop)), members.end());
    // Still just the Workshop from the first part: neither the squad nor the prop entered the
    // building store.
    EXPECT_EQ(store->Buildings().Value().size(), 1u);
}

TEST_F(VillageControllerTest, TheDeveloperKeysDoNothingWhenSwitchedOff) {
    // Switched off before any key is pressed; both R and W must then leave village and store
    // untouched.
    controller->developerKeys = false;
    auto townHall = FirstOf(BuildingType::TownHall);
    controller->SelectMember(townHall);
    HoldKey(KeyCode::R, 1);
    HoldKey(KeyCode::W, 3);
    EXPECT_NE(FirstOf(BuildingType::TownHall), nullptr);
    EXPECT_TRUE(village().WallsData().empty());
    EXPECT_TRUE(store->Buildings().Value().empty());
}

TEST_F(VillageControllerTest, HoldingWAddsOneFreeWallAFrameUntilTheSlotsRunOut) {
    // Fills all but four of the 84 wall slots, so the limit is reached within a few frames.
    for (int i = 0; i < 80; ++i) village().AddBuilding(0, BuildingType::Wall);
    const int boards = profile->Boards().Value();
    // The key is fed as separate down and up events, so that the count can be checked while it is
    // still held.
    engine::InputFeed::KeyDown(KeyCode::W);
    Frames(1);
    EXPECT_EQ(village().WallsData().size(), 81u) << "one a frame";
    // One wall is already added; five more frames would make 86, but the third of them takes the
    // last slot.
    Frames(5);
    engine::InputFeed::KeyUp(KeyCode::W);
    Frames(1);
    EXPECT_EQ(village().WallsData().size(), 84u) << "every slot taken, then nothing";
    for (const auto& wall : village().WallsData()) EXPECT_EQ(wall->Level(), 0);
    EXPECT_EQ(profile->Boards().Value(), boards) << "free of charge";
}

TEST_F(VillageControllerTest, WithoutAStoreTheBuildingStaysInTheVillage) {
    controller->store = nullptr;
    auto townHall = FirstOf(BuildingType::TownHall);
    controller->SelectMember(townHall);
    // Called directly with no store to receive the building. It must give up before removing
    // anything, as the building would otherwise be lost from both places.
    controller->MoveToStore();
    EXPECT_EQ(FirstOf(BuildingType::TownHall), townHall);
    EXPECT_EQ(controller->SelectedMember(), townHall);
}

TEST_F(VillageControllerTest, ReEnablingTheScreenRebuildsEveryModelAtItsCurrentLevel) {
    auto townHall = FirstOf(BuildingType::TownHall);
    // The model's name ends in the level it was built for, which lets the test tell an old model
    // from a new one.
    EXPECT_EQ(townHall->Visualization()->name(), "TownHall_0");
    controller->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(townHall->Visualization(), nullptr) << "hidden with the screen";
    // Changed while there is no model, so the new level can reach the screen only if enabling
    // builds the model from the building's present data.
    townHall->SetLevel(1);
    controller->gameObject().SetActive(true);
    Frames(1);
    ASSERT_NE(townHall->Visualization(), nullptr);
    EXPECT_EQ(townHall->Visualization()->name(), "TownHall_1");
}

TEST_F(VillageControllerTest, ASelectedBuildingThatFinishesIsSelectedAgainForItsNewLevel) {
    auto shipyard = FirstOf(BuildingType::Shipyard);
    upgrades->StartOrResumeUpgrade(shipyard);
    controller->SelectMember(shipyard);
    // Reset after the manual selection, so the single notification expected below is the one from
    // the completion.
    selections = 0;
    clock->AdvanceSeconds(121.0);  // TIME of row 1 is 120 s
    // About 1.17 seconds of frames, enough for a timer round to notice that the 120 seconds are
    // over.
    Frames(70);
    EXPECT_EQ(shipyard->Level(), 1);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(lastSelected, shipyard);
}

TEST_F(VillageControllerTest, ATempleGetsTheNextTitanAndKeepsTitanZeroThroughTheStore) {
    // With no Boards at all, the temple's return from the store below shows that placing it again
    // costs none.
    profile->Boards().SetValue(0);
    // Level -1 is a building still under construction. The cast is needed because AddBuilding
    // returns the general building type, which has no titan index here.
    auto temple = std::dynamic_pointer_cast<Temple>(village().AddBuilding(-1, BuildingType::Temple));
    ASSERT_TRUE(temple);
    EXPECT_EQ(temple->TitanIndex(), 0) << "at once, under construction";
    // The roster size is checked beside the index: storing and placing the temple must neither
    // drop the titan nor create another.
    EXPECT_EQ(TitanStorage::Instance().Titans().size(), 1u);
    EXPECT_NE(Read(VillageFileName).find("\"titanIndex\": 0"), std::string::npos);

    controller->SelectMember(temple);
    HoldKey(KeyCode::R, 1);
    ASSERT_EQ(store->Buildings().Value(), (StoreController::Entries{{BuildingType::Temple, -1}}));
    // Uses the same type and level as the stored entry, -1 included, since that pair is what the
    // store lists.
    store->TryToPlaceBuilding(BuildingType::Temple, -1);
    auto back = std::dynamic_pointer_cast<Temple>(FirstOf(BuildingType::Temple));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->TitanIndex(), 0) << "the titan waits in the roster";
    EXPECT_EQ(TitanStorage::Instance().Titans().size(), 1u);

    // Titan 0 belongs to the temple that came back, so the roster has no free one to hand over and
    // has to grow.
    auto second = std::dynamic_pointer_cast<Temple>(village().AddBuilding(0, BuildingType::Temple));
    EXPECT_EQ(second->TitanIndex(), 1) << "every stored titan is held: a new one";
}

TEST_F(VillageControllerTest, ItTakesItsTutorialSlotWhenEnabledOnlyWhereAnExecutorExists) {
    // Checked before the executor below is created, as it shows that opening the village did not
    // bring one into being.
    EXPECT_FALSE(TutorialExecutor::InstanceExists()) << "it makes none";
    auto& executor = engine::GameObject::Create("Tutorial").AddComponent<TutorialExecutor>();
    // The controller was enabled before the executor existed, so it has to be switched off and on
    // again to take its slot.
    controller->gameObject().SetActive(false);
    controller->gameObject().SetActive(true);
    EXPECT_EQ(executor.VillageController.Get(), controller);
}

TEST(VillageTransport, EachNamedPlaceGetsItsSquadsUnitModelsInFormation) {
    // Uses no fixture, so this test boots its own runtime and clears the shared tables and assets
    // itself, before and after.
    atoll_test::TempDir temp{"atoll-transport"};
    atoll_test::LogCapture log;
    auto runtime = atoll_test::BootEmptyRuntime(temp.path());
    Configs::Reset();
    Scriptables::Forget();
    ASSERT_TRUE(Scriptables::Register({content::village::MakeVillageUnits()}));
    auto& transport = engine::GameObject::Create("Transport").AddComponent<VillageTransport>();
    // Three places, with indexes 0 to 2; the squad sent to index 5 below has nowhere to go and is
    // skipped without an error.
    for (int i = 0; i < 3; ++i) transport.places.emplace_back(engine::GameObject::Create("Place", transport.transform()));
    // A Burly Snowman stands alone, Pirates in threes (the unit table's squad sizes at level 0).
    transport.AddUnits({{0, UnitAndLevel(UnitType::Pirate, 0)}, {2, UnitAndLevel(UnitType::BurlySnowman, 0)}, {5, UnitAndLevel(UnitType::Pirate, 0)}});
    ASSERT_EQ(transport.passangers.size(), 2u) << "place 5 does not exist";
    EXPECT_EQ(transport.places[0]->transform().children().size(), 3u);
    // Place 1 was given no squad and must stay empty: squads go to the place they name, not to the
    // next free one.
    EXPECT_EQ(transport.places[1]->transform().children().size(), 0u);
    EXPECT_EQ(transport.places[2]->transform().children().size(), 1u);
    EXPECT_TRUE(transport.places[0]->transform().children()[0]->localPosition() == engine::Vector3(-1, 0, 0));
    transport.ClearSquads();
    // Removed models leave their places at the end of a frame, so one step has to run before the
    // children are counted.
    runtime->Step(1.0f / 60.0f);
    EXPECT_TRUE(transport.passangers.empty());
    EXPECT_EQ(transport.places[0]->transform().children().size(), 0u);
    // The runtime goes first and the shared assets and tables after it, so nothing in the scene
    // outlives what it was built from.
    runtime.reset();
    Scriptables::Forget();
    Configs::Reset();
}

}  // namespace
}  // namespace village_test
