// The three army files at boot: round trips, fallbacks, and files that read but hold what no
// operation makes, each repaired with the file as read kept aside.
#include "tests/army/ArmyFixture.h"

#include <functional>

#include "foundation/values/SmartValuesHandler.h"

namespace army_test {
namespace {

using Squads = std::vector<UnitAndLevel>;

// Checks what the army stores make of their three files at boot: missing, null, unreadable, valid,
// or readable with impossible contents. The helpers build the file text by hand, so a test can
// write squads, slots and counts that the stores would not produce themselves. A test writes its
// files first and then calls Boot, because the stores load during Boot; a second Boot acts as a
// restart. Repairs are seen in three places: the values in memory, the single warning, and the
// copy kept aside under a ".corrupt-" name.
std::string Squad(int unit, int level) {
    return "{\"$type\": \"UnitAndLevel, Atoll\", \"unitType\": " + std::to_string(unit) + ", \"level\": " +
           std::to_string(level) + "}";
}
std::string Join(const std::vector<std::string>& items) {
    std::string text;
    // The separator depends on the text so far being empty, so an empty list gives an empty string
    // and UnitsFile({}) a valid empty array.
    for (const auto& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}
std::string UnitsFile(const std::vector<std::string>& squads) {
    return "{\"$type\": \"std.vector`1[[UnitAndLevel, Atoll]], Std\", \"$values\": [" + Join(squads) + "]}";
}
// Slots come as a list of pairs and maxCount separately, so a record can contradict itself, such
// as a squad in slot 7 or -1. The "_units" object is left open by the loop and closed in the
// return.
std::string ShipRecord(const std::vector<std::pair<int, std::string>>& slots, int maxCount) {
    std::string units = "{\"$type\": \"std.map`2[[std.int32, Std],[UnitAndLevel, Atoll]], Std\"";
    for (const auto& [slot, squad] : slots) units += ", \"" + std::to_string(slot) + "\": " + squad;
    return "{\"$type\": \"Ship, Atoll\", \"_units\": " + units + "}, \"level\": 0, \"_maxCount\": " +
           std::to_string(maxCount) + "}";
}
// Items are inserted as they are, so the text "null" makes a ship entry that is null.
std::string ShelvesFile(const std::vector<std::string>& ships) {
    return "{\"$type\": \"std.vector`1[[Ship, Atoll]], Std\", \"$values\": [" + Join(ships) + "]}";
}
// Keys are plain text, so "99" can stand where a unit name belongs. The type entry always comes
// first, which is why each count can begin with a comma.
std::string CardsFile(const std::vector<std::pair<std::string, int>>& counts) {
    std::string text = "{\"$type\": \"std.map`2[[UnitType, Atoll],[std.int32, Std]], Std\"";
    for (const auto& [key, count] : counts) text += ", \"" + key + "\": " + std::to_string(count);
    return text + "}";
}

// Squads in the files hold their unit as a number, while the card keys above use names.
constexpr int PirateN = static_cast<int>(UnitType::Pirate);
constexpr int SailorN = static_cast<int>(UnitType::Sailor);

class ArmyStoresTest : public ArmyFixture {
protected:
    // Copies the ship's slots into a list of pairs, so a test can compare slot numbers and squads
    // together in one check.
    std::vector<std::pair<int, UnitAndLevel>> Slots(int ship) {
        std::vector<std::pair<int, UnitAndLevel>> slots;
        for (const auto& entry : ShipAt(ship).Units()) slots.push_back(entry);
        return slots;
    }
};

TEST_F(ArmyStoresTest, MissingFilesAndFilesHoldingNullGiveTheDefaults) {
    Boot();
    EXPECT_EQ(cards->CardsCount(), 0);
    EXPECT_TRUE(Barracks().empty());
    ASSERT_EQ(storage->ShipsCount(), 1);
    EXPECT_EQ(Slots(0), (std::vector<std::pair<int, UnitAndLevel>>{{0, {UnitType::Pirate, 0}}}));
    EXPECT_TRUE(RepairWarnings().empty());
    // The trailing dot in the prefix matches copies kept aside but not the file itself.
    EXPECT_TRUE(FilesStartingWith("AllCards.bson.").empty());

    // A file holding null counts as having no value, not as damaged: it gives the same defaults,
    // with no warning and no copy.
    for (const char* file : {"AllCards.bson", "AllUnits.bson", "Shelves.bson"}) Write(file, "null\n");
    Boot();
    EXPECT_EQ(cards->CardsCount(), 0);
    EXPECT_TRUE(Barracks().empty());
    EXPECT_EQ(Slots(0), (std::vector<std::pair<int, UnitAndLevel>>{{0, {UnitType::Pirate, 0}}}));
    EXPECT_TRUE(RepairWarnings().empty());
    EXPECT_TRUE(FilesStartingWith("Shelves.bson.").empty());
}

TEST_F(ArmyStoresTest, WhatIsSavedReadsBackAfterARestart) {
    Boot();
    cards->AddCard(UnitType::Sailor, 4);
    cards->AddCard(UnitType::Pirate, 2);
    barracks->AddUnit({UnitType::Raider, 3});
    barracks->AddUnit({UnitType::Militia, 9});
    // Starting from the one default ship this leaves three, so index 2 below exists.
    storage->UpdateShipsCount(2);
    ShipAt(2).SetUnit(UnitAndLevel(UnitType::Buccaneer, 5), 5);
    SaveStores();
    const auto written = Files();

    Boot();
    EXPECT_EQ(CardMap(), (PlayerData::Cards{{UnitType::Sailor, 4}, {UnitType::Pirate, 2}}));
    // Not the order of adding: Raider went in first, but Militia comes first here.
    EXPECT_EQ(Barracks(), (Squads{{UnitType::Militia, 9}, {UnitType::Raider, 3}}));
    ASSERT_EQ(storage->ShipsCount(), 3);
    EXPECT_EQ(Slots(2), (std::vector<std::pair<int, UnitAndLevel>>{{5, {UnitType::Buccaneer, 5}}}));
    SaveStores();
    // Saving what was just loaded must reproduce the same files, so loading neither loses nor
    // reorders anything.
    EXPECT_EQ(Files(), written);
    EXPECT_TRUE(RepairWarnings().empty());
}

TEST_F(ArmyStoresTest, UnreadableFilesAreMovedAsideAndGiveTheDefaults) {
    for (const char* file : {"AllCards.bson", "AllUnits.bson", "Shelves.bson"}) Write(file, "{ garbage");
    Boot();
    EXPECT_EQ(cards->CardsCount(), 0);
    EXPECT_TRUE(Barracks().empty());
    EXPECT_EQ(Slots(0), (std::vector<std::pair<int, UnitAndLevel>>{{0, {UnitType::Pirate, 0}}}));
    for (const char* file : {"AllCards.bson.corrupt-", "AllUnits.bson.corrupt-", "Shelves.bson.corrupt-"}) {
        const auto kept = FilesStartingWith(file);
        // Must stop the test on failure, because kept[0] is read next.
        ASSERT_EQ(kept.size(), 1u) << file;
        EXPECT_EQ(Read(kept[0]), "{ garbage");
    }
}

// One damaged file and what Boot must make of it. `text` is also compared with the copy kept
// aside, and `check` runs after Boot but before the stores are saved again.
struct RepairCase {
    const char* name;
    const char* file;
    std::string text;
    std::vector<std::string> repairs;  // parts of the warning
    std::function<void()> check;
};

TEST_F(ArmyStoresTest, FilesHoldingWhatNoOperationMakesAreRepairedAndKept) {
    const RepairCase cases[] = {
        {"cards of no unit and counts of 0 or less", "AllCards.bson",
         CardsFile({{"Pirate", 3}, {"99", 4}, {"Sailor", 0}, {"Raider", -2}}),
         // The card of unit 99 is dropped by the save reader (its own warning, the same copy aside).
         {"count 0 of Sailor", "count -2 of Raider"},
         [this] { EXPECT_EQ(CardMap(), (PlayerData::Cards{{UnitType::Pirate, 3}})); }},
        {"barracks squads of no unit or outside the levels", "AllUnits.bson",
         UnitsFile({Squad(PirateN, 2), Squad(42, 0), Squad(SailorN, 12), Squad(PirateN, -3)}),
         {"42.0 names no unit", "level 12 of Sailor set to 9", "level -3 of Pirate set to 0"},
         [this] {
             // Unit 42 is dropped, while levels are clamped to 0 through 9: Sailor 12 becomes 9
             // and Pirate -3 becomes 0. The result is grouped by unit with the higher level first,
             // so Pirate 0 moves ahead of the Sailor.
             EXPECT_EQ(Barracks(), (Squads{{UnitType::Pirate, 2}, {UnitType::Pirate, 0}, {UnitType::Sailor, 9}}));
         }},
        {"a ship of eight slots", "Shelves.bson",
         ShelvesFile({ShipRecord({{1, Squad(PirateN, 1)}, {7, Squad(SailorN, 4)}, {-1, Squad(SailorN, 5)}}, 8)}),
         {"had 8 slots", "slot 7: squad Sailor.4 is outside the ship", "slot -1: squad Sailor.5 is outside"},
         [this] {
             // The ship goes back to six slots and keeps slot 1. The squads in slots 7 and -1 name
             // real units, so they move to the barracks and are not lost.
             EXPECT_EQ(ShipAt(0).MaxCount(), 6);
             EXPECT_EQ(Slots(0), (std::vector<std::pair<int, UnitAndLevel>>{{1, {UnitType::Pirate, 1}}}));
             const Squads moved{{UnitType::Sailor, 5}, {UnitType::Sailor, 4}};
             EXPECT_EQ(Barracks(), moved);
             // Written at once: the next write of the shelves must not lose them.
             EXPECT_EQ(Utility::BsonUtility::FromFiles<Squads>("AllUnits", ".bson"), moved);
         }},
        {"shelf squads of no unit or outside the levels", "Shelves.bson",
         ShelvesFile({ShipRecord({{0, Squad(99, 1)}, {2, Squad(SailorN, 30)}}, 6)}),
         {"slot 0: squad 99.1 names no unit", "slot 2: level 30 of Sailor set to 9"},
         [this] {
             // A squad of no unit is removed from its slot; one with a level too high stays in
             // place at level 9.
             EXPECT_EQ(Slots(0), (std::vector<std::pair<int, UnitAndLevel>>{{2, {UnitType::Sailor, 9}}}));
         }},
        {"no ship at all", "Shelves.bson", ShelvesFile({}), {"one empty ship"},
         [this] {
             ASSERT_EQ(storage->ShipsCount(), 1);
             // Unlike a missing file, which gives a ship with a Pirate in slot 0, an empty list
             // gives a ship without squads.
             EXPECT_EQ(ShipAt(0).SquadsCount(), 0);
             EXPECT_EQ(ShipAt(0).MaxCount(), 6);
         }},
        {"a ship that is null", "Shelves.bson", ShelvesFile({"null", ShipRecord({{3, Squad(PirateN, 0)}}, 6)}),
         {"ship 0 was empty"},
         [this] {
             // The null entry is removed, so the ship after it moves from index 1 to index 0 with
             // its squad still in slot 3.
             ASSERT_EQ(storage->ShipsCount(), 1);
             EXPECT_EQ(Slots(0), (std::vector<std::pair<int, UnitAndLevel>>{{3, {UnitType::Pirate, 0}}}));
         }},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one data folder and one log capture; leftovers from an earlier case
        // would break the counts of copies and warnings below.
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove(entry.path());
        capture.lines.clear();
        Write(c.file, c.text);

        Boot();

        c.check();
        const auto warnings = RepairWarnings();
        // One warning per file, however many repairs it lists, so each expected part is looked for
        // in the same line.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.file), std::string::npos) << warnings[0];
        for (const auto& repair : c.repairs) EXPECT_NE(warnings[0].find(repair), std::string::npos) << warnings[0];
        // The time in the name is predictable because Boot installs the fixture's fake wall clock.
        const auto kept = FilesStartingWith(std::string(c.file) + ".corrupt-20260101T120000Z");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_NE(warnings[0].find(kept[0]), std::string::npos) << warnings[0];
        // The copy must be exactly what was written, taken before any repair.
        EXPECT_EQ(Read(kept[0]), c.text);
        // The next save (for the shelves, the ship count rule's at once) replaces the file; the
        // copy stays.
        SaveStores();
        EXPECT_NE(Read(c.file), c.text);
        EXPECT_EQ(Read(kept[0]), c.text);
    }
}

TEST_F(ArmyStoresTest, TheDeveloperClearDataResetsTheArmyWithFreshShips) {
    Boot();
    cards->AddCard(UnitType::Pirate, 3);
    barracks->AddUnit({UnitType::Sailor, 2});
    // Kept to compare with the ship after the clear: a different pointer shows that a new ship was
    // made, not the old one emptied.
    const auto firstShip = storage->GetShip(0);
    firstShip->SetUnit(UnitAndLevel(UnitType::Raider, 4), 0);
    // Adds a second ship, so the clear has to bring the count back to one as well.
    storage->UpdateShipsCount(1);

    SmartValues::SmartValuesHandler::ClearAll();

    EXPECT_EQ(cards->CardsCount(), 0);
    EXPECT_TRUE(Barracks().empty());
    ASSERT_EQ(storage->ShipsCount(), 1);
    EXPECT_NE(storage->GetShip(0), firstShip);
    EXPECT_EQ(Slots(0), (std::vector<std::pair<int, UnitAndLevel>>{{0, {UnitType::Pirate, 0}}}));
    // Read from disk without a SaveStores call: the clear itself must have written the shelves.
    EXPECT_EQ(Utility::BsonUtility::FromFiles<ShipStorage::ShipList>("Shelves", ".bson").size(), 1u);

    // A second clear still finds the default untouched by what the first one handed out.
    ShipAt(0).SetUnit(UnitAndLevel(UnitType::Raider, 1), 0);
    SmartValues::SmartValuesHandler::ClearAll();
    // If the first clear had handed out the stored default itself, the Raider set above would show
    // up here in place of the Pirate.
    EXPECT_EQ(Slots(0), (std::vector<std::pair<int, UnitAndLevel>>{{0, {UnitType::Pirate, 0}}}));
}

}  // namespace
}  // namespace army_test
