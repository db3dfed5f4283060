// The save text byte for byte, and reading it back.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "foundation/save/BsonSerializer.h"
#include "foundation/save/OrderedMap.h"
#include "tests/foundation/save/SaveFixtures.h"

using namespace savetest;
using engine::DateTime;
using engine::DateTimeKind;
using Utility::BsonFailure;
using Utility::BsonSerializer;

namespace {

// Fixes what the text depends on, above all the local offset that is written into dates, and
// gathers the error lines. Terminal output is off during a test and on again afterwards.
class BsonFormat : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetTerminalOutput(false);
        // 2026-01-01T00:00:00Z, local time two hours ahead.
        engine::Clock::SetWall(std::make_shared<engine::FakeWallClock>(1'767'225'600'000'000, 7200));
        token_ = engine::Debug::OnLogMessage().Add([this](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) errors_.push_back(m);
        });
    }
    void TearDown() override {
        engine::Debug::OnLogMessage().Remove(token_);
        engine::Clock::SetWall(nullptr);
        engine::Debug::SetTerminalOutput(true);
    }
    std::vector<std::string> errors_;
    engine::EventToken token_ = 0;
};

}  // namespace

// An enumeration used as a key is written by its member name, and the entries sit directly beside
// \"$id\" and \"$type\" instead of in a list of their own.
TEST_F(BsonFormat, CardMapIsTheSixLinesWithMemberNamesAsKeys) {
    Utility::OrderedMap<UnitType, int> cards;
    cards[UnitType::Sailor] = 1;  // insertion order, not enum order
    cards[UnitType::Pirate] = 3;
    const std::string text = BsonSerializer::Serialize(cards);
    EXPECT_EQ(text,
              "{\n"
              "  \"$id\": \"1\",\n"
              "  \"$type\": \"std.map`2[[Enums.UnitType, Atoll],[std.int32, Std]], Std\",\n"
              "  \"Sailor\": 1,\n"
              "  \"Pirate\": 3\n"
              "}");
    auto back = BsonSerializer::Deserialize<Utility::OrderedMap<UnitType, int>>(text);
    EXPECT_EQ(back, cards);
    ASSERT_EQ(back.size(), 2u);
    // Sailor was put in first and comes first again, though its number is higher than Pirate's:
    // the order survives the round trip.
    EXPECT_EQ(back.begin()->first, UnitType::Sailor);
    // A sorted map writes the same format.
    std::map<UnitType, int> sorted{{UnitType::Pirate, 3}, {UnitType::Sailor, 1}};
    EXPECT_EQ((BsonSerializer::Deserialize<std::map<UnitType, int>>(BsonSerializer::Serialize(sorted))), sorted);
}

// Ids are given in the order records are met: the list is 1, the building 2, its cell 3, the
// temple 4, its cell 5. The third element is the building again, so only a reference to 2 is
// written.
TEST_F(BsonFormat, RepeatedRecordIsWrittenOnceThenAsRefAndReadBackAsOneObject) {
    auto building = std::make_shared<Building>(0, BuildingType::TownHall);
    building->_position = {-1, -1};
    // Built as local time, so it is written with the fake clock's offset of +02:00.
    building->_dateBuilt = DateTime(2026, 1, 1, 10, 0, 0, 0, DateTimeKind::Local);
    auto temple = std::make_shared<Temple>(1);
    temple->_position = {1, 1};
    temple->titanIndex = 0;
    temple->_dateBuilt = building->_dateBuilt;
    // Half a second: the 500 milliseconds are written as .5, without trailing zeros.
    temple->_upgradeStartTime = DateTime(2026, 1, 1, 11, 30, 0, 500, DateTimeKind::Local);
    // The first and last entries point to one object. It is this shared pointer, not equal
    // contents, that the reference stands for.
    std::vector<std::shared_ptr<IMember>> members{building, temple, building};

    const std::string text = BsonSerializer::Serialize(members);
    EXPECT_EQ(text,
              "{\n"
              "  \"$id\": \"1\",\n"
              "  \"$type\": \"std.vector`1[[SaveTest.IMember, Atoll]], Std\",\n"
              "  \"$values\": [\n"
              "    {\n"
              "      \"$id\": \"2\",\n"
              "      \"$type\": \"SaveTest.Building, Atoll\",\n"
              "      \"_position\": {\n"
              "        \"$id\": \"3\",\n"
              "        \"$type\": \"SaveTest.Cell, Atoll\",\n"
              "        \"x\": -1,\n"
              "        \"y\": -1\n"
              "      },\n"
              "      \"_level\": 0,\n"
              "      \"_buildingType\": 0,\n"
              "      \"_dateBuilt\": \"2026-01-01T10:00:00+02:00\",\n"
              "      \"_upgradeStartTime\": null\n"
              "    },\n"
              "    {\n"
              "      \"$id\": \"4\",\n"
              "      \"$type\": \"SaveTest.Temple, Atoll\",\n"
              "      \"titanIndex\": 0,\n"
              "      \"_position\": {\n"
              "        \"$id\": \"5\",\n"
              "        \"$type\": \"SaveTest.Cell, Atoll\",\n"
              "        \"x\": 1,\n"
              "        \"y\": 1\n"
              "      },\n"
              "      \"_level\": 1,\n"
              "      \"_buildingType\": 6,\n"
              "      \"_dateBuilt\": \"2026-01-01T10:00:00+02:00\",\n"
              "      \"_upgradeStartTime\": \"2026-01-01T11:30:00.5+02:00\"\n"
              "    },\n"
              "    {\n"
              "      \"$ref\": \"2\"\n"
              "    }\n"
              "  ]\n"
              "}");

    auto back = BsonSerializer::Deserialize<std::vector<std::shared_ptr<IMember>>>(text);
    ASSERT_EQ(back.size(), 3u);
    // Compares pointers: both places must hold the same object and not two equal ones.
    EXPECT_EQ(back[0], back[2]);
    auto readTemple = std::dynamic_pointer_cast<Temple>(back[1]);
    ASSERT_NE(readTemple, nullptr);
    EXPECT_EQ(readTemple->titanIndex, 0);
    EXPECT_EQ(readTemple->_position, (Cell{1, 1}));
    EXPECT_EQ(readTemple->_upgradeStartTime, temple->_upgradeStartTime);
    EXPECT_EQ(readTemple->_upgradeStartTime->Kind(), DateTimeKind::Local);
    // The list is declared over the interface, so the type tag in the text decides what is
    // created. The plain building must not turn into a temple.
    EXPECT_EQ(std::dynamic_pointer_cast<Temple>(back[0]), nullptr);
    // Writing the result again must give the same text, ids and reference included.
    EXPECT_EQ(BsonSerializer::Serialize(back), text);
}

// The ending of the text carries the kind: Z for UTC, an offset for local time, nothing for an
// unspecified one.
TEST_F(BsonFormat, DatesKeepTheirKind) {
    // A tick is 100 nanoseconds, so 1,234,500 ticks are 0.12345 seconds, and the single tick below
    // is the smallest fraction that can be written, with all seven digits.
    std::vector<DateTime> dates{DateTime(2026, 3, 4, 5, 6, 7, 0, DateTimeKind::Utc).AddTicks(1234500),
                                DateTime(2026, 3, 4, 5, 6, 7, 0, DateTimeKind::Local),
                                DateTime(2026, 3, 4, 5, 6, 7, 0, DateTimeKind::Unspecified).AddTicks(1)};
    const std::string text = BsonSerializer::Serialize(dates);
    EXPECT_EQ(text,
              "{\n  \"$id\": \"1\",\n  \"$type\": \"std.vector`1[[std.DateTime, Std]], Std\",\n  \"$values\": [\n"
              "    \"2026-03-04T05:06:07.12345Z\",\n    \"2026-03-04T05:06:07+02:00\",\n"
              "    \"2026-03-04T05:06:07.0000001\"\n  ]\n}");
    auto back = BsonSerializer::Deserialize<std::vector<DateTime>>(text);
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Ticks and kind are compared one by one, so a date with the right time but the wrong kind
        // is caught.
        EXPECT_EQ(back[i].Ticks(), dates[i].Ticks()) << i;
        EXPECT_EQ(back[i].Kind(), dates[i].Kind()) << i;
    }
}

// Numbers use the fewest digits that read back to the same value, and a whole number still gets
// \".0\" so that it stays recognisable as a floating-point one.
TEST_F(BsonFormat, FloatsAreShortestWithAPointOrAnExponent) {
    EXPECT_EQ(BsonSerializer::Serialize(std::vector<double>{5.0, 0.1, 1e-7}),
              "{\n  \"$id\": \"1\",\n  \"$type\": \"std.vector`1[[std.double, Std]], Std\",\n  \"$values\": [\n"
              "    5.0,\n    0.1,\n    1E-07\n  ]\n}");
    struct Case {
        double value;
        const char* text;
    };
    // The cases stand on both sides of each switch to an exponent: 0.0001 is plain and 0.00001 is
    // not, 1e14 is plain and 1e15 is not. 0.1 + 0.2 needs 17 digits, since fewer would read back
    // as another value.
    for (const Case& c : {Case{0.0, "0.0"}, Case{-0.0, "-0.0"}, Case{100.0, "100.0"}, Case{123.456, "123.456"},
                          Case{0.0001, "0.0001"}, Case{0.00001, "1E-05"}, Case{1e14, "100000000000000.0"},
                          Case{1e15, "1E+15"}, Case{-2.5e-300, "-2.5E-300"}, Case{0.1 + 0.2, "0.30000000000000004"}}) {
        // The sign of -0.0 is held by this comparison of text, because the two zeros compare equal
        // as numbers.
        EXPECT_EQ(Utility::JsonTextWriter::FormatDouble(c.value), c.text);
        EXPECT_EQ(BsonSerializer::Deserialize<double>(c.text), c.value) << c.text;
    }
    // Single precision takes its own shortest digits, not those of the widened double.
    EXPECT_EQ(Utility::JsonTextWriter::FormatFloat(0.1f), "0.1");
    // Single precision switches sooner: seven digits before the point are still plain, eight take
    // an exponent.
    EXPECT_EQ(Utility::JsonTextWriter::FormatFloat(1234567.0f), "1234567.0");
    EXPECT_EQ(Utility::JsonTextWriter::FormatFloat(12345678.0f), "1.2345678E+07");
    Numbers n;
    n.f = 2.7f;
    n.d = 5;
    // This is -(2^53 + 1), which a double cannot hold. Passing it through one on the way would
    // change the last digit.
    n.big = -9'007'199'254'740'993;
    n.text = "quote \" backslash \\ tab \t bell \x07 é";
    const std::string text = BsonSerializer::Serialize(n);
    EXPECT_EQ(text,
              "{\n  \"$id\": \"1\",\n  \"$type\": \"SaveTest.Numbers, Atoll\",\n  \"d\": 5.0,\n  \"f\": 2.7,\n"
              "  \"big\": -9007199254740993,\n  \"text\": \"quote \\\" backslash \\\\ tab \\t bell \\u0007 é\"\n}");
    auto back = BsonSerializer::Deserialize<Numbers>(text);
    EXPECT_EQ(back.f, 2.7f);
    EXPECT_EQ(back.big, n.big);
    EXPECT_EQ(back.text, n.text);
}

// A single value is written bare, without an id or a type. The wrapper appears only around lists,
// maps and records.
TEST_F(BsonFormat, PlainValuesStandAlone) {
    EXPECT_EQ(BsonSerializer::Serialize(true), "true");
    EXPECT_EQ(BsonSerializer::Serialize(false), "false");
    EXPECT_TRUE(BsonSerializer::Deserialize<bool>("true"));
    // A text identifier inside a list is a plain string too, not a record.
    EXPECT_EQ(BsonSerializer::Serialize(std::vector<ScenarioId>{{"LandingUnitsTutorial"}}),
              "{\n  \"$id\": \"1\",\n  \"$type\": \"std.vector`1[[SaveTest.ScenarioId, Atoll]], Std\",\n"
              "  \"$values\": [\n    \"LandingUnitsTutorial\"\n  ]\n}");
    // An empty list closes on the same line.
    EXPECT_EQ(BsonSerializer::Serialize(std::vector<int>{}),
              "{\n  \"$id\": \"1\",\n  \"$type\": \"std.vector`1[[std.int32, Std]], Std\",\n  \"$values\": []\n}");
}

// Types used as keys need a text form: a cell becomes its two numbers joined by a colon, so {2,
// -3} is \"2:-3\" and reads back from that.
TEST_F(BsonFormat, KeyConvertersAndPairs) {
    Utility::OrderedMap<Cell, std::string> cells;
    cells[{2, -3}] = "a";
    cells[{0, 0}] = "b";
    const std::string text = BsonSerializer::Serialize(cells);
    EXPECT_NE(text.find("\"2:-3\": \"a\",\n  \"0:0\": \"b\""), std::string::npos) << text;
    EXPECT_EQ((BsonSerializer::Deserialize<Utility::OrderedMap<Cell, std::string>>(text)), cells);

    // A pair is a record with its own id and the fields Item1 and Item2. As a value the
    // enumeration is written by number, Shipyard as 3, while as a map key it is written by name.
    std::vector<std::pair<BuildingType, int>> store{{BuildingType::Shipyard, -1}};
    const std::string pairs = BsonSerializer::Serialize(store);
    EXPECT_EQ(pairs,
              "{\n  \"$id\": \"1\",\n"
              "  \"$type\": \"std.vector`1[[std.pair`2[[Enums.BuildingType, Atoll],[std.int32, Std]], Std]], Std\",\n"
              "  \"$values\": [\n    {\n      \"$id\": \"2\",\n"
              "      \"$type\": \"std.pair`2[[Enums.BuildingType, Atoll],[std.int32, Std]], Std\",\n"
              "      \"Item1\": 3,\n      \"Item2\": -1\n    }\n  ]\n}");
    EXPECT_EQ((BsonSerializer::Deserialize<std::vector<std::pair<BuildingType, int>>>(pairs)), store);
}

// Without references this record would be written inside itself without end. The object has to be
// known under its id before its fields are read, because the reference to 1 comes while record 1
// is still being filled.
TEST_F(BsonFormat, ARecordMetInsideItselfIsARef) {
    auto node = std::make_shared<Node>();
    node->name = "loop";
    node->next = node;
    const std::string text = BsonSerializer::Serialize(node);
    EXPECT_EQ(text, "{\n  \"$id\": \"1\",\n  \"$type\": \"SaveTest.Node, Atoll\",\n  \"name\": \"loop\",\n"
                    "  \"next\": {\n    \"$ref\": \"1\"\n  }\n}");
    auto back = BsonSerializer::Deserialize<std::shared_ptr<Node>>(text);
    ASSERT_NE(back, nullptr);
    // Again a comparison of pointers: the loop must close on the new object.
    EXPECT_EQ(back->next, back);
    back->next.reset();  // break the cycles so nothing leaks
    node->next.reset();
}

// The level comes from the text, the unknown color is skipped, and the list, which the text does
// not mention, keeps the BoneHound it was constructed with.
TEST_F(BsonFormat, ReadingSetsOnlyFieldsPresentAndIgnoresUnknownOnes) {
    auto squad = BsonSerializer::Deserialize<Squad>(
        "{\"$id\": \"1\", \"$type\": \"SaveTest.Squad, Atoll\", \"_level\": 4, \"color\": \"red\"}");
    EXPECT_EQ(squad._level, 4);
    EXPECT_EQ(squad._unitTypes, std::vector<UnitType>{UnitType::BoneHound});
    // A list field in the text replaces the constructor's list rather than adding to it.
    squad = BsonSerializer::Deserialize<Squad>(
        "{\"$type\": \"SaveTest.Squad, Atoll\", \"_unitTypes\": {\"$type\": \"std.vector`1[[Enums.UnitType, Atoll]], Std\","
        " \"$values\": [0, 1]}}");
    EXPECT_EQ(squad._unitTypes, (std::vector<UnitType>{UnitType::Pirate, UnitType::Sailor}));
}

// A field that cannot be saved is left out while the rest of the record is still written.
TEST_F(BsonFormat, EngineObjectFieldsAreLeftOutWithOneError) {
    WithSceneHandle value;
    EXPECT_EQ(BsonSerializer::Serialize(value),
              "{\n  \"$id\": \"1\",\n  \"$type\": \"SaveTest.WithSceneHandle, Atoll\",\n  \"kept\": 1\n}");
    // Written a second time to show that the error is not repeated with each save.
    BsonSerializer::Serialize(value);
    // The choice of fields is made once per run; this test may not be the first to make it.
    EXPECT_LE(errors_.size(), 1u);
    // The loop may run zero times; if there is an error, it has to name the type and the field.
    for (const auto& e : errors_) {
        EXPECT_NE(e.find("[BsonContractResolver] SaveTest.WithSceneHandle.model"), std::string::npos) << e;
        EXPECT_NE(e.find("not supported"), std::string::npos) << e;
    }
}

// Whatever is wrong with the text, the caller sees one kind of exception and so needs to catch
// only that.
TEST_F(BsonFormat, BadTextIsAReadFailure) {
    using Members = std::vector<std::shared_ptr<IMember>>;
    // In turn: no JSON, an unregistered type, a reference to an id never defined, a type that is
    // no member, an interface element without a type, a list of another element type, a word for a
    // number, a number past int, a thirteenth month, and a bare array of numbers. 4294967296 is
    // 2^32, which would become 0 if it were cut to 32 bits.
    const char* const cases[] = {
        "not json",
        "{\"$type\": \"std.vector`1[[SaveTest.IMember, Atoll]], Std\", \"$values\": [{\"$type\": \"SaveTest.Missing, Atoll\"}]}",
        "{\"$type\": \"std.vector`1[[SaveTest.IMember, Atoll]], Std\", \"$values\": [{\"$ref\": \"7\"}]}",
        "{\"$type\": \"std.vector`1[[SaveTest.IMember, Atoll]], Std\", \"$values\": [{\"$type\": \"SaveTest.Cell, Atoll\"}]}",
        "{\"$type\": \"std.vector`1[[SaveTest.IMember, Atoll]], Std\", \"$values\": [{\"_level\": 1}]}",
        "{\"$type\": \"std.vector`1[[std.int32, Std]], Std\", \"$values\": []}",
        "{\"$type\": \"std.vector`1[[SaveTest.IMember, Atoll]], Std\", \"$values\": [{\"$type\": \"SaveTest.Building, Atoll\", \"_level\": \"one\"}]}",
        "{\"$type\": \"std.vector`1[[SaveTest.IMember, Atoll]], Std\", \"$values\": [{\"$type\": \"SaveTest.Building, Atoll\", \"_level\": 4294967296}]}",
        "{\"$type\": \"std.vector`1[[SaveTest.IMember, Atoll]], Std\", \"$values\": [{\"$type\": \"SaveTest.Building, Atoll\", \"_dateBuilt\": \"2026-13-01T00:00:00\"}]}",
        "[1, 2]",
    };
    for (const char* text : cases) EXPECT_THROW(BsonSerializer::Deserialize<Members>(text), BsonFailure) << text;
    // The only key names no unit, so nothing would be left of the map and it is refused, not read
    // as empty.
    EXPECT_THROW((BsonSerializer::Deserialize<Utility::OrderedMap<UnitType, int>>("{\"Titan\": 1}")), BsonFailure);
    // A flag accepts only the words true and false; 1 and null are not converted.
    EXPECT_THROW(BsonSerializer::Deserialize<bool>("1"), BsonFailure);
    EXPECT_THROW(BsonSerializer::Deserialize<bool>("null"), BsonFailure);
}

TEST_F(BsonFormat, WritingAnUnregisteredDynamicTypeFails) {
    // Adds no fields to Building. What matters is that it is a type of its own that was never
    // registered for saving.
    struct Stray : Building {
        Stray() : Building(0, BuildingType::TownHall) {}
    };
    std::vector<std::shared_ptr<IMember>> members{std::make_shared<Stray>()};
    // Writing it as a Building would lose the real type without notice, so the writer looks at the
    // dynamic type and fails.
    EXPECT_THROW(BsonSerializer::Serialize(members), BsonFailure);
}

// The strict reader gives up on the whole list at the first bad element; this one skips the
// element and notes its position and the reason.
TEST_F(BsonFormat, AListReadElementByElementKeepsWhatReadsAndSaysWhyTheRestWasLeftOut) {
    auto good = std::make_shared<Temple>(1);
    good->_position = {2, 3};
    // The good temple stands first and the element to be spoiled second, which fixes the positions
    // expected in the messages.
    std::vector<std::shared_ptr<IMember>> members{good, std::make_shared<Squad>()};
    std::string text = BsonSerializer::Serialize(members);
    // The second element names a type the game does not have; a third holds a field of the wrong kind.
    text.replace(text.find("SaveTest.Squad"), 14, "SaveTest.Dragon");
    // Searching from the back finds the end of the outer list and not of one nested in an element.
    // The inserted text starts with a comma and puts back the five characters it replaces, so the
    // whole remains valid.
    text.replace(text.rfind("  ]\n}"), 5,
                 "  ,{ \"$id\": \"9\", \"$type\": \"SaveTest.Temple, Atoll\", \"titanIndex\": \"none\" }\n  ]\n}");
    const auto read = BsonSerializer::DeserializeListTolerant<std::shared_ptr<IMember>>(text);
    ASSERT_EQ(read.values.size(), 1u);
    // The element that was kept is complete, including the cell nested in it.
    EXPECT_EQ(std::dynamic_pointer_cast<Temple>(read.values[0])->_position, (Cell{2, 3}));
    ASSERT_EQ(read.dropped.size(), 2u);
    // Positions are those in the text and count from 0, so the bad elements are 1 and 2 although
    // only one value was kept.
    EXPECT_TRUE(read.dropped[0].starts_with("element 1: ")) << read.dropped[0];
    EXPECT_TRUE(read.dropped[1].starts_with("element 2: ")) << read.dropped[1];

    // Tolerance covers single elements only. A null counts as an empty list, but text that breaks
    // off or holds a record where the list should be still throws.
    EXPECT_TRUE(BsonSerializer::DeserializeListTolerant<std::shared_ptr<IMember>>("null").values.empty());
    EXPECT_THROW(BsonSerializer::DeserializeListTolerant<std::shared_ptr<IMember>>("[1,"), BsonFailure);
    EXPECT_THROW(BsonSerializer::DeserializeListTolerant<std::shared_ptr<IMember>>("{\"$id\": \"1\", \"$type\": \"SaveTest.Cell, Atoll\"}"),
                 BsonFailure);
}
