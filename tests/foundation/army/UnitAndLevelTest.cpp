// The squad value's saved form and equality, as the barracks and shelves files hold it.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/army/UnitAndLevel.h"
#include "foundation/save/BsonSerializer.h"

// The text is compared as a whole, so key order, indentation and the `$id` numbering, which starts
// at 1 for the list itself, are part of the saved format.
TEST(UnitAndLevel, SavedAsTypeNumberThenLevelAndReadBack) {
    // Level 0 shows that a zero is written out and not dropped as a default.
    const std::vector<UnitAndLevel> squads{{UnitType::Pirate, 0}, {UnitType::FireTitan, 9}};
    const std::string text = Utility::BsonSerializer::Serialize(squads);
    EXPECT_EQ(text,
              "{\n"
              "  \"$id\": \"1\",\n"
              "  \"$type\": \"std.vector`1[[UnitAndLevel, Atoll]], Std\",\n"
              "  \"$values\": [\n"
              "    {\n"
              "      \"$id\": \"2\",\n"
              "      \"$type\": \"UnitAndLevel, Atoll\",\n"
              "      \"unitType\": 13,\n"
              "      \"level\": 0\n"
              "    },\n"
              "    {\n"
              "      \"$id\": \"3\",\n"
              "      \"$type\": \"UnitAndLevel, Atoll\",\n"
              "      \"unitType\": 20,\n"
              "      \"level\": 9\n"
              "    }\n"
              "  ]\n"
              "}");
    // Reading back ends in UnitAndLevel's own equality, which the next test pins down.
    EXPECT_EQ(Utility::BsonSerializer::Deserialize<std::vector<UnitAndLevel>>(text), squads);
}

TEST(UnitAndLevel, EqualOnlyWhenBothFieldsAre) {
    EXPECT_EQ((UnitAndLevel{UnitType::Sailor, 2}), (UnitAndLevel{UnitType::Sailor, 2}));
    // The unequal pairs differ in one field at a time, so an equality that skipped either field
    // would fail here.
    EXPECT_NE((UnitAndLevel{UnitType::Sailor, 2}), (UnitAndLevel{UnitType::Sailor, 3}));
    EXPECT_NE((UnitAndLevel{UnitType::Sailor, 2}), (UnitAndLevel{UnitType::Pirate, 2}));
}
