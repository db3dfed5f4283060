/*
 * Buildings put away in the store are kept as type and level pairs and go back to the village when
 * their card is tapped. The tests fill the store, then open its screen and tap cards or call
 * TryToPlaceBuilding directly. Results are read from the village, the store's list and, in the
 * first test, the saved file. An entry leaves the list when its placement succeeds and stays when
 * no cell is free.
 */
#include "village/StoreController.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/village/VillageSceneFixture.h"
#include "village/ui/StoreCard.h"

namespace village_test {
namespace {

using Entries = StoreController::Entries;

class StoreControllerTest : public VillageSceneFixture {
protected:
    void SetUp() override {
        VillageSceneFixture::SetUp();
        OpenVillage();
    }
    // A failed assertion in here ends this helper alone; the calling test runs on.
    void OpenStore() {
        TapObject(menus->_lowerButtons->transform().Find("Store")->gameObject());
        Frames(1);
        ASSERT_TRUE(Shown(store));
    }
    UI::UIVillage::StoreCard& CardAt(std::size_t i) { return *store->StoreCards().at(i).Get(); }
};

TEST_F(StoreControllerTest, AStoredBuildingComesBackAtItsLevelInTheFirstFreeCellAndLeavesTheFile) {
    store->AddBuilding(BuildingType::Workshop, 2);
    EXPECT_NE(Read("BuildingsStore.bson").find("\"Item1\": 2"), std::string::npos);
    EXPECT_NE(Read("BuildingsStore.bson").find("\"Item2\": 2"), std::string::npos);
    OpenStore();
    ASSERT_EQ(store->StoreCards().size(), 1u);
    EXPECT_EQ(CardAt(0)._memberName->text(), "Workshop");
    TapObject(CardAt(0).gameObject());
    auto workshop = FirstOf(BuildingType::Workshop);
    ASSERT_TRUE(workshop);
    EXPECT_EQ(workshop->Level(), 2);
    EXPECT_FALSE(workshop->Upgrading());
    EXPECT_EQ(workshop->Position(), Utility::IntVector2(0, 0)) << "the first free cell, not where it stood";
    EXPECT_TRUE(store->Buildings().Value().empty());
    Frames(1);
    EXPECT_TRUE(store->StoreCards().empty());
    EXPECT_EQ(Read("BuildingsStore.bson").find("Item1"), std::string::npos) << "the file's list is empty";
}

// Tapping the last card places a wall, but the entry removed is the first equal one: Wall 0,
// Treasury 1, Wall 0 becomes Treasury 1, Wall 0. Removing the tapped position instead would leave
// the wall in front.
TEST_F(StoreControllerTest, EqualEntriesGoFirstOneFirstAndTheCardsFollowTheList) {
    store->AddBuilding(BuildingType::Wall, 0);
    store->AddBuilding(BuildingType::Treasury, 1);
    store->AddBuilding(BuildingType::Wall, 0);
    OpenStore();
    ASSERT_EQ(store->StoreCards().size(), 3u);
    TapObject(CardAt(2).gameObject());
    EXPECT_EQ(store->Buildings().Value(), (Entries{{BuildingType::Treasury, 1}, {BuildingType::Wall, 0}}));
    ASSERT_EQ(store->StoreCards().size(), 2u);
    EXPECT_EQ(CardAt(0).BuildingAndLevel(), (StoreController::Entry{BuildingType::Treasury, 1}));
    EXPECT_EQ(CardAt(1).BuildingAndLevel(), (StoreController::Entry{BuildingType::Wall, 0}));
    EXPECT_EQ(village().WallsData().size(), 1u);
}

TEST_F(StoreControllerTest, ABuildingStoredUnderConstructionBuildsAgainFromTheStartForFree) {
    store->AddBuilding(BuildingType::Treasury, -1);
    // Read after the storing, so the comparison at the end covers what the placement costs and
    // nothing else.
    const int boards = profile->Boards().Value();
    store->TryToPlaceBuilding(BuildingType::Treasury, -1);
    auto treasury = FirstOf(BuildingType::Treasury);
    ASSERT_TRUE(treasury);
    EXPECT_EQ(treasury->Level(), -1);
    EXPECT_TRUE(treasury->Upgrading());
    EXPECT_EQ(treasury->RemainingUpgradeTimeSeconds(), 10) << "the full construction time";
    EXPECT_EQ(profile->Boards().Value(), boards);
}

TEST_F(StoreControllerTest, AFullGridKeepsAStoredBuildingWhileAStoredWallStillFindsASlot) {
    // AddProp gives a false result once it finds no room, which ends the loop with the grid full.
    while (village().AddProp(PropType::StoneSmall)) {
    }
    store->AddBuilding(BuildingType::Treasury, 0);
    store->AddBuilding(BuildingType::Wall, 0);
    OpenStore();
    TapObject(CardAt(0).gameObject());
    EXPECT_EQ(FirstOf(BuildingType::Treasury), nullptr);
    EXPECT_EQ(store->Buildings().Value().size(), 2u);
    // The treasury could not be placed and kept its entry, so the wall is still at index 1.
    TapObject(CardAt(1).gameObject());
    EXPECT_EQ(village().WallsData().size(), 1u);
    EXPECT_EQ(store->Buildings().Value(), (Entries{{BuildingType::Treasury, 0}}));
}

}  // namespace
}  // namespace village_test
