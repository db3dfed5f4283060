// The legacy inventory's file and stacks, and the random unit bought into it for Coins.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "army/Inventory.h"
#include "engine/storage/Files.h"
#include "tests/army/ArmyFixture.h"

namespace army_test {
namespace {

// Runs Inventory through its calls and compares the stacks it holds with those it reads back from
// save.txt. Make attaches a new Inventory to a new object, so the first contents come from that
// file, and Stacks turns them into type and quantity pairs whose order counts in the comparison.
// The purchase test reads Inventory::Instance() instead, because the buyer is handed no inventory
// of its own.
class InventoryTest : public ArmyFixture {
protected:
    void SetUp() override {
        ArmyFixture::SetUp();
        Boot();
    }
    // A fresh inventory object, reading the file as the game would at its creation.
    Inventory& Make() { return engine::GameObject::Create("Inventory").AddComponent<Inventory>(); }
    std::vector<std::pair<UnitType, int>> Stacks(const Inventory& inventory) const {
        std::vector<std::pair<UnitType, int>> rows;
        for (const auto& stack : inventory.units) rows.emplace_back(stack.item.DictionaryKey(), stack.quantity);
        return rows;
    }
};

TEST_F(InventoryTest, StacksGrowAndShrinkByTypeAndTheFileKeepsThem) {
    Inventory& inventory = Make();
    EXPECT_TRUE(inventory.units.empty()) << "no file yet";
    const UnitInfo pirate(UnitType::Pirate, {}), sailor(UnitType::Sailor, {});
    inventory.AddUnit(pirate);
    inventory.AddUnit(sailor);
    inventory.AddUnit(pirate);
    // Removing the one sailor must drop its stack from the list, since a row left at quantity 0
    // would fail the comparison below.
    inventory.RemoveUnit(sailor);
    inventory.RemoveUnit(UnitInfo(UnitType::Raider, {}));  // none held: nothing happens
    EXPECT_EQ(Stacks(inventory), (std::vector<std::pair<UnitType, int>>{{UnitType::Pirate, 2}}));
    inventory.SaveInventory();

    const auto text = Read("save.txt");
    ASSERT_TRUE(text);
    const auto json = nlohmann::json::parse(*text);
    EXPECT_EQ(json.at("array").at(0).at("item"), "Pirate");
    EXPECT_EQ(json.at("array").at(0).at("quantity"), 2);
    // The first inventory goes before the second is made, so the 2 pirates have to outlive the
    // object that saved them.
    engine::DestroyImmediate(inventory.gameObject());
    EXPECT_EQ(Stacks(Make()), (std::vector<std::pair<UnitType, int>>{{UnitType::Pirate, 2}}));
}

TEST_F(InventoryTest, AnUnreadableFileMeansAnEmptyInventory) {
    // The text breaks off inside the first stack, so it cannot be parsed as JSON.
    Write("save.txt", "{\"array\": [ {\"item\": 3");
    EXPECT_TRUE(Make().units.empty());
    EXPECT_FALSE(Warnings().empty());
}

TEST_F(InventoryTest, ARandomUnitIsDrawnFromTheUnlockedOnesAndPaidForAfter) {
    Make();
    auto& buyer = engine::GameObject::Create("Buyer").AddComponent<GettingRandomUnit>();
    runtime->Step(1.0f / 60.0f);
    Profile().Coins().SetValue(150);
    // A price of 200 against 150 Coins changes neither side, while the price of 100 below leaves
    // 50.
    buyer.RecycleResources(200);
    EXPECT_TRUE(Inventory::Instance().units.empty()) << "too few Coins";
    EXPECT_EQ(Profile().Coins().Value(), 150);
    buyer.RecycleResources(100);
    ASSERT_EQ(Inventory::Instance().units.size(), 1u);
    EXPECT_EQ(Profile().Coins().Value(), 50);
    const UnitType drawn = Inventory::Instance().units.front().item.DictionaryKey();
    // The draw is random, so the test asks for membership in the unlocked set and not for a given
    // type.
    const auto& unlocked = *Profile().UnlockedUnits().Keys();
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), drawn), unlocked.end());
}

}  // namespace
}  // namespace army_test
