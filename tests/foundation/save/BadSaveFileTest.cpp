// Save files made by hand to hurt: nested past any real save, keys by the hundred thousand,
// dates pushed out of the calendar, enumeration numbers that name nothing. Each shows what the
// player keeps: the value read, or the default with the original kept aside.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "foundation/save/BsonObject.h"
#include "foundation/save/OrderedMap.h"
#include "tests/engine/storage/StorageFixture.h"
#include "tests/foundation/save/SaveFixtures.h"

using namespace savetest;
using SmartValues::BsonObject;

namespace {

using Cards = Utility::OrderedMap<UnitType, int>;
// The name a refused or repaired AllCards.bson is kept under. Its time part comes from the fake
// clock set in SetUp, so the two must change together.
const char* const kAside = "AllCards.bson.corrupt-20260101T120000Z";

// Runs each test in the storage fixture's folder with the clock stopped at noon UTC, which makes
// the names of kept files predictable.
class BadSaveFileTest : public atoll_test::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        engine::Clock::SetWall(std::make_shared<engine::FakeWallClock>(1'767'268'800'000'000, 0));  // 2026-01-01T12:00:00Z
    }
    void TearDown() override {
        // The real clock comes back before the base fixture is taken down, the reverse of SetUp.
        engine::Clock::SetWall(nullptr);
        StorageFixture::TearDown();
    }
    void Write(const std::string& file, const std::string& text) const { std::ofstream(Dir() / file, std::ios::binary) << text; }
    bool Aside(const std::string& name) const { return std::filesystem::exists(Dir() / name); }
    std::string Warnings() const {
        std::string all;
        for (const auto& w : warnings_) all += w + "\n";
        return all;
    }
};

// Builds a card map by hand. The header holds the id and the type tag that the reader checks; the
// callback appends entries, each starting with its own comma because the header ends without one.
std::string CardsText(const std::function<void(std::string&)>& entries) {
    std::string text = "{\"$id\": \"1\", \"$type\": \"" + Utility::BsonTypeTag<Cards>() + "\"";
    entries(text);
    return text + "}";
}

// Brackets only, opened and closed in equal number: Nested(2) is [[]]. The text is well formed, so
// depth is the one thing that can get it refused.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

}  // namespace

// Two outcomes are told apart. Entries whose key names no unit are dropped while the rest is kept,
// but a file that is too deep, has no usable key or holds a number outside int is refused whole
// and the fallback is used. Either way the original is kept aside; a file that needs no repair
// leaves no such copy.
TEST_F(BadSaveFileTest, ACardsFileEitherReadsWithWhatNamesACardOrIsKeptAsideWhole) {
    struct Case {
        const char* name;
        std::string text;
        bool keptAside;  // the file as read is kept under the corrupt-file name (refused or repaired)
        Cards kept;      // what the player has afterwards
        const char* warned = nullptr;
    };
    // Sailor with 2 is what a refused file leaves the player, so it shows clearly that the default
    // was used.
    Cards fallback;
    fallback[UnitType::Sailor] = 2;
    // In the numeric case only keys 0, 1 and 2 name units, and each count is its key plus one:
    // Pirate 1, Sailor 2, BoneHound 3. The other 100,000 - 3 = 99,997 entries are dropped. A key
    // may be a member name or its number, so \"Sailor\" and \"0\" can stand side by side.
    const Case cases[] = {
        {"100,000 levels deep", Nested(100'000), true, fallback},
        {"129 levels deep", Nested(129), true, fallback},
        {"100,000 keys naming nothing", CardsText([](std::string& t) {
             for (int i = 0; i < 100'000; ++i) t += ",\"card" + std::to_string(i) + "\": 1";
         }), true, fallback},
        {"100,000 numeric keys", CardsText([](std::string& t) {
             for (int i = 0; i < 100'000; ++i) t += ",\"" + std::to_string(i) + "\": " + std::to_string(i + 1);
         }), true, Cards{{UnitType::Pirate, 1}, {UnitType::Sailor, 2}, {UnitType::BoneHound, 3}},
         "dropped 99997 entries"},
        {"unit types 99 and -7", CardsText([](std::string& t) { t += ",\"Sailor\": 4, \"99\": 1, \"-7\": 5"; }), true,
         Cards{{UnitType::Sailor, 4}}, "keys \"99\", \"-7\""},
        {"all cards of known units", CardsText([](std::string& t) { t += ",\"Sailor\": 4, \"0\": 1"; }), false,
         Cards{{UnitType::Sailor, 4}, {UnitType::Pirate, 1}}},
        {"a number past the int range", CardsText([](std::string& t) { t += ",\"Sailor\": 4, \"99999999999\": 1"; }), true,
         fallback},
        {"a count past the int range", CardsText([](std::string& t) { t += ",\"Sailor\": 99999999999"; }), true, fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings_.clear();
        // The clock stands still, so all cases share one aside name. A copy left by the case
        // before would make this one look kept aside.
        std::filesystem::remove(Dir() / kAside);
        Write("AllCards.bson", c.text);
        // The file has to be written before the first Value(), because that call does the loading.
        BsonObject<Cards> cards("AllCards", fallback);
        EXPECT_EQ(cards.Value(), c.kept);
        EXPECT_EQ(Aside(kAside), c.keptAside);
        if (c.warned) {
            EXPECT_NE(Warnings().find(c.warned), std::string::npos) << Warnings();
            EXPECT_NE(Warnings().find("AllCards.bson"), std::string::npos) << "names the file";
        }
        // Whatever was read is what the next save writes, and it reads back the same.
        cards.Save();
        // Read through a new object with an empty default, so the cards can only have come from
        // the file.
        EXPECT_EQ(BsonObject<Cards>("AllCards", {}).Value(), c.kept);
        // The inputs hold up to 100,000 keys, so a message quoting its input in full would be far
        // longer than this.
        for (const auto& w : warnings_) EXPECT_LT(w.size(), 400u) << "log lines quote a short prefix only";
    }
}

// The same rules for records with named fields. Unknown numbers in a list are dropped, an unknown
// number in a single field stays, and unknown fields are ignored. A date is refused if its offset
// takes it outside years 1 to 9999: midnight on 1 January of year 1 at +00:01 is a minute too
// early in UTC, and 23:59:59 on the last day of 9999 at -00:01 falls 59 seconds into the year
// 10000.
TEST_F(BadSaveFileTest, RecordsDropWhatNamesNoMemberAndRefuseDatesOutOfTheCalendar) {
    // Both prefixes leave the object open after the level, so every case has to add its own
    // closing brace.
    const std::string building = "{\"$id\": \"1\", \"$type\": \"SaveTest.Building, Atoll\", \"_level\": 3";
    const std::string squad = "{\"$id\": \"1\", \"$type\": \"SaveTest.Squad, Atoll\", \"_level\": 3";
    struct Case {
        const char* name;
        std::string file;
        std::string text;
        bool keptAside;
        std::function<void(const std::shared_ptr<Tweener>&)> check;
    };
    // Level 3 stands in every prefix, so finding it shows that the record itself was read and not
    // replaced by a default.
    auto level3 = [](const std::shared_ptr<Tweener>& t) {
        auto* b = dynamic_cast<IMember*>(t.get());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Level(), 3);
    };
    const Case cases[] = {
        // A field is no collection entry to drop: the number is kept for its owner's repair.
        {"a building type naming nothing", "Building", building + ", \"_buildingType\": 4}", false,
         [&](const std::shared_ptr<Tweener>& t) {
             level3(t);
             // Compared as a number because 4 has no enumerator to name it.
             EXPECT_EQ(static_cast<int>(dynamic_cast<Building&>(*t)._buildingType), 4);
         }},
        {"unit types naming nothing in a list", "Squad", squad + ", \"_unitTypes\": [1, 99, -7, 0]}", true,
         [&](const std::shared_ptr<Tweener>& t) {
             level3(t);
             // From 1, 99, -7, 0 the two known numbers remain in their order: 1 is Sailor, 0 is
             // Pirate.
             EXPECT_EQ(dynamic_cast<Squad&>(*t)._unitTypes, (std::vector<UnitType>{UnitType::Sailor, UnitType::Pirate}));
         }},
        {"100,000 fields nobody reads", "Squad", [&] {
             std::string t = squad;
             for (int i = 0; i < 100'000; ++i) t += ",\"f" + std::to_string(i) + "\": " + std::to_string(i);
             return t + "}";
         }(), false, level3},
        {"a date whose offset leaves year 1", "Building", building + ", \"_dateBuilt\": \"0001-01-01T00:00:00+00:01\"}", true,
         nullptr},
        {"a date whose offset passes year 9999", "Building", building + ", \"_dateBuilt\": \"9999-12-31T23:59:59-00:01\"}", true,
         nullptr},
        {"an unresolved reference to a long value", "Squad",
         "{\"$ref\": \"" + std::string(100'000, 'x') + "\"}", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings_.clear();
        Write(c.file + ".bson", c.text);
        BsonObject<std::shared_ptr<Tweener>> value(c.file, nullptr);
        // This read does the loading and any keeping aside, so it must come before the checks on
        // files and warnings.
        const std::shared_ptr<Tweener> read = value.Value();
        EXPECT_EQ(Aside(c.file + ".bson.corrupt-20260101T120000Z"), c.keptAside) << Warnings();
        // Cases without a check are the refused ones; for them only the kept copy and the length
        // of the log lines matter.
        if (c.check) c.check(read);
        for (const auto& w : warnings_) EXPECT_LT(w.size(), 400u) << "log lines quote a short prefix only";
        // Several cases use the same file name within the same stopped second, so the copy has to
        // go before the next one.
        std::filesystem::remove(Dir() / (c.file + ".bson.corrupt-20260101T120000Z"));
    }
}
