// The grid cell type, the vector and list helpers and the plane conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Vector3.h"
#include "foundation/geometry/ExtensionMethods.h"
#include "foundation/geometry/IntVector2.h"
#include "foundation/geometry/VectorExtensions.h"
#include "foundation/save/BsonSerializer.h"
#include "foundation/save/OrderedMap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "tests/engine/core/RuntimeFixture.h"

using engine::Vector2;
using engine::Vector3;
using Utility::IntVector2;
using Pair = VectorExtensions::GridPair;

namespace {

// A random source that replays fixed words and counts how many were drawn.
class CountingSource : public engine::RandomSource {
public:
    // The multiplication wraps at 32 bits, so the words are the same in every run: 2654435761
    // first, then 1013904226.
    std::uint32_t NextUInt() override {
        ++draws;
        return next++ * 2654435761u;
    }
    // Tells how much randomness a helper used, including none at all.
    int draws = 0;
    std::uint32_t next = 1;
};

// Puts a fresh counting source behind engine::Random for each test, so the draws start at 0. The
// test keeps its own shared hold on it to read the count.
class GridHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        source = std::make_shared<CountingSource>();
        engine::Random::SetSource(source);
    }
    // The source is global state, so it is taken out again or later tests would go on drawing from
    // it.
    void TearDown() override { engine::Random::SetSource(nullptr); }
    std::shared_ptr<CountingSource> source;
};

}  // namespace

TEST(IntVector2Text, PrintsAndParsesAsXColonY) {
    struct Case {
        IntVector2 cell;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{{3, -1}, "3:-1"}, {{0, 0}, "0:0"}, {{-12, -7}, "-12:-7"}, {{5, 40}, "5:40"}}) {
        EXPECT_EQ(c.cell.ToString(), c.text);
        EXPECT_EQ(IntVector2::FromBsonKey(c.text), c.cell) << c.text;
    }
    // Parsing wants exactly two whole numbers with one colon between them. A missing or extra
    // part, a letter, a leading blank or a decimal gives nullopt and no exception.
    for (const char* bad : {"", ":", "3", "3:", ":4", "3:4:5", "a:1", "1:b", " 1:2", "1.5:2"}) {
        EXPECT_EQ(IntVector2::FromBsonKey(bad), std::nullopt) << bad;
    }
}

TEST(IntVector2Text, HashIsXXorYShiftedTwo) {
    struct Case {
        IntVector2 cell;
        int hash;
    };
    // For (3, -1) the shift gives -4, and 3 ^ -4 is -1. For (4, 1) it is 4 ^ 4 = 0. With y =
    // 0x40000000 the only set bit is shifted out of the 32, which leaves 0.
    for (const Case& c : std::vector<Case>{{{3, -1}, -1}, {{0, 0}, 0}, {{1, 1}, 5}, {{4, 1}, 0}, {{-1, 0}, -1},
                                           {{0, 0x40000000}, 0}, {{7, -3}, 7 ^ -12}}) {
        EXPECT_EQ(c.cell.GetHashCode(), c.hash) << c.cell.ToString();
    }
    // Colliding hashes ((4, 1) and (0, 0)) still keep cells apart in a map.
    std::unordered_map<IntVector2, int> cells{{{4, 1}, 1}, {{0, 0}, 2}};
    EXPECT_EQ(cells.at({4, 1}), 1);
    EXPECT_EQ(cells.at({0, 0}), 2);
}

TEST(IntVector2Text, SavedAsRecordAndAsMapKey) {
    const std::string value = Utility::BsonSerializer::Serialize(IntVector2(-1, 2));
    // As a value the cell is a record with its type name and the fields x and y in that order. As
    // a map key it shrinks to the "x:y" text.
    EXPECT_NE(value.find("\"$type\": \"Utility.IntVector2, Atoll\""), std::string::npos) << value;
    EXPECT_NE(value.find("\"x\": -1,\n  \"y\": 2"), std::string::npos) << value;
    EXPECT_EQ(Utility::BsonSerializer::Deserialize<IntVector2>(value), IntVector2(-1, 2));

    // The map keeps insertion order: "3:-1" was added first and must be written first, although
    // sorting would put "0:0" ahead.
    Utility::OrderedMap<IntVector2, int> byCell;
    byCell[{3, -1}] = 7;
    byCell[{0, 0}] = 8;
    const std::string map = Utility::BsonSerializer::Serialize(byCell);
    EXPECT_NE(map.find("\"3:-1\": 7,\n  \"0:0\": 8"), std::string::npos) << map;
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((Utility::BsonSerializer::Deserialize<Utility::OrderedMap<IntVector2, int>>(map)), byCell);
}

TEST(IntVector2Maths, OperatorsAndLengths) {
    const IntVector2 a(3, -1), b(-2, 5);
    EXPECT_EQ(a + b, IntVector2(1, 4));
    EXPECT_EQ(a - b, IntVector2(5, -6));
    EXPECT_EQ(-a, IntVector2(-3, 1));
    EXPECT_EQ(a * 3, IntVector2(9, -3));
    EXPECT_EQ(3 * a, IntVector2(9, -3));
    EXPECT_TRUE(a.Equals({3, -1}));
    EXPECT_NE(a, IntVector2(-1, 3));
    EXPECT_EQ(IntVector2(3, 4).sqrMagnitude(), 25);
    EXPECT_FLOAT_EQ(IntVector2(3, 4).magnitude(), 5.0f);
    EXPECT_EQ(IntVector2(3, 4).Normalized(), Vector2(0.6f, 0.8f));
    // (1, 1) + (-1, 0) + (0, -1) = (0, 0), which pins the signs of left and down in one sum.
    EXPECT_EQ(IntVector2::one() + IntVector2::left() + IntVector2::down(), IntVector2(0, 0));
    EXPECT_EQ(IntVector2::up() + IntVector2::right(), IntVector2::one());
    EXPECT_EQ(static_cast<Vector2>(IntVector2(-2, 7)), Vector2(-2, 7));
}

TEST(IntVector2Maths, FromFloatVectorRoundsHalvesToEven) {
    struct Case {
        Vector2 from;
        IntVector2 cell;
    };
    // World x and z divided by the cell size 5: 12.5 / 5 = 2.5 goes to 2, -12.5 / 5 to -2.
    for (const Case& c : std::vector<Case>{{{2.5f, -2.5f}, {2, -2}},
                                           {{1.5f, 3.5f}, {2, 4}},
                                           {{0.5f, -0.5f}, {0, 0}},
                                           {{2.51f, -2.49f}, {3, -2}},
                                           {{12.5f / 5, -7.5f / 5}, {2, -2}}}) {
        EXPECT_EQ(IntVector2(c.from), c.cell) << c.from;
    }
}

// A straight step costs 10 and a diagonal one 14. PathDistance prices a single step, so it gives
// 14 when both coordinates differ and 10 otherwise, even for equal cells or cells 3 apart. From
// (0, 0) to (2, -3), Manhattan is (2 + 3) * 10 = 50, and GridDistance takes 2 diagonals and 1
// straight step: 28 + 10 = 38.
TEST(VectorExtensionsGrid, CostsAndDistances) {
    struct Case {
        Pair a, b;
        int path, manhattan, grid;
    };
    for (const Case& c : std::vector<Case>{
             {{0, 0}, {0, 0}, 10, 0, 0},
             {{0, 0}, {2, -3}, 14, 50, 38},
             {{1, 1}, {1, 2}, 10, 10, 10},
             {{1, 1}, {2, 2}, 14, 20, 14},
             {{-4, 3}, {-1, 3}, 10, 30, 30},
         }) {
        EXPECT_EQ(VectorExtensions::PathDistance(c.a, c.b), c.path);
        EXPECT_EQ(VectorExtensions::Manhattan(c.a, c.b), c.manhattan);
        EXPECT_EQ(VectorExtensions::GridDistance(c.a, c.b), c.grid);
        // The distance must not depend on which cell is given first.
        EXPECT_EQ(VectorExtensions::GridDistance(c.b, c.a), c.grid);
    }
    EXPECT_EQ(VectorExtensions::Add({1, -2}, {-3, 5}), Pair(-2, 3));
}

TEST(VectorExtensionsGrid, RoundingToCells) {
    struct Case {
        Vector3 v;
        Vector3 round;
        Pair tuple;
    };
    for (const Case& c : std::vector<Case>{
             {{2.5f, -1.5f, 3.5f}, {2, -2, 4}, {2, 4}},
             {{2.5f, 0, 3.5f}, {2, 0, 4}, {2, 4}},
             {{-2.5f, 7.5f, -0.5f}, {-2, 8, 0}, {-2, 0}},
             {{0.49f, 0.51f, -1.51f}, {0, 1, -2}, {0, -2}},
         }) {
        EXPECT_EQ(VectorExtensions::Round(c.v), c.round) << c.v;
        // The pair takes the rounded x and z and drops y, the height: (-2.5, 7.5, -0.5) gives (-2,
        // 0).
        EXPECT_EQ(VectorExtensions::ToTuple(c.v), c.tuple) << c.v;
    }
    // GridRound moves x and z to the middle of their unit cell and leaves y alone: 2.7 lies
    // between 2 and 3 and gives 2.5, -0.2 lies between -1 and 0 and gives -0.5.
    EXPECT_EQ(VectorExtensions::GridRound({2.7f, 9, -0.2f}), Vector3(2.5f, 9, -0.5f));
    // ToInt2 cuts towards zero, so -2.9 gives -2, where Round would give -3.
    EXPECT_EQ(VectorExtensions::ToInt2({-2.9f, 2.9f}), engine::Vector2Int(-2, 2));
    EXPECT_EQ(VectorExtensions::ToTuple(engine::Vector2Int(4, -6)), Pair(4, -6));
}

// Sizes are compared without sign, but the result keeps it: -3 in x gives (-1, 0, 0). x or y wins
// only when strictly larger than both others, and everything else falls to z. So (1, 1, 0.5) gives
// z although z is smallest, and the zero vector gives +z.
TEST(VectorExtensionsGrid, MaxDimPicksTheLargestAxisTiesGoLater) {
    struct Case {
        Vector3 v;
        Vector3 axis;
    };
    for (const Case& c : std::vector<Case>{
             {{1, 1, 0.5f}, {0, 0, 1}},  // x and y tie: z
             {{0, 0, 0}, {0, 0, 1}},
             {{-3, 1, 2}, {-1, 0, 0}},
             {{0.1f, -4, 2}, {0, -1, 0}},
             {{0, 0, -2}, {0, 0, -1}},
             {{2, 0, 2}, {0, 0, 1}},  // x and z tie
             {{0, 2, 2}, {0, 0, 1}},  // y and z tie
         }) {
        EXPECT_EQ(VectorExtensions::MaxDim(c.v), c.axis) << c.v;
    }
}

TEST(VectorExtensionsGrid, DistancesAndMaxMagnitude) {
    EXPECT_FLOAT_EQ(VectorExtensions::SqrDistance({1, 2, 3}, {4, 6, 3}), 25.0f);
    // 5 apart, 2 taken off for the two bodies' sizes: 3 left.
    EXPECT_FLOAT_EQ(VectorExtensions::SqrDistance({1, 2, 3}, {4, 6, 3}, 2.0f), 9.0f);
    // The gap stops at 0 when the bodies overlap. Squaring 0 - 2 without that limit would give 4.
    EXPECT_FLOAT_EQ(VectorExtensions::SqrDistance({0, 0, 0}, {0, 0, 0}, 2.0f), 0.0f);
    EXPECT_EQ(VectorExtensions::MaxMagnitude({3, 0, 0}, {0, 2, 0}), Vector3(3, 0, 0));
    EXPECT_EQ(VectorExtensions::MaxMagnitude({0, 2, 0}, {2, 0, 0}), Vector3(2, 0, 0));  // equal: b
}

TEST_F(GridHelpers, ListHelpers) {
    std::vector<int> list{4, 5, 6};
    EXPECT_EQ(VectorExtensions::Last(list), 6);
    VectorExtensions::RemoveLast(list);
    EXPECT_EQ(list, (std::vector<int>{4, 5}));
    std::vector<int> empty;
    EXPECT_THROW(VectorExtensions::Last(empty), std::out_of_range);
    EXPECT_THROW(VectorExtensions::RemoveLast(empty), std::out_of_range);

    // An empty list has two answers: Random returns nullopt, while RandomStruct returns the enum's
    // zero value, which a caller cannot tell from a real Zero. Neither draws a number.
    EXPECT_EQ(VectorExtensions::Random(std::vector<std::string>{}), std::nullopt);
    enum class Kind { Zero, One, Two };
    EXPECT_EQ(VectorExtensions::RandomStruct(std::vector<Kind>{}), Kind::Zero);
    EXPECT_EQ(source->draws, 0);

    const std::vector<Kind> kinds{Kind::One, Kind::Two};
    // Zero is not in the list, so meeting it would mean the empty-list answer was given for a
    // filled list. Each pick costs one draw, 20 in all.
    for (int i = 0; i < 20; ++i) EXPECT_NE(VectorExtensions::RandomStruct(kinds), Kind::Zero);
    EXPECT_EQ(source->draws, 20);
    EXPECT_EQ(VectorExtensions::Random(std::vector<std::string>{"only"}), "only");
}

TEST_F(GridHelpers, ShuffleDrawsOncePerSwapAndKeepsTheElements) {
    std::vector<int> one{7};
    VectorExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    // One element needs no swap and therefore no draw.
    EXPECT_EQ(source->draws, 0);

    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    VectorExtensions::Shuffle(list);
    // Eight elements take seven swaps, as the last one left has nothing to change places with.
    EXPECT_EQ(source->draws, 7);
    // Sorting a copy checks that nothing was lost or doubled, whatever order the shuffle produced.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(GridHelpers, ShuffleReachesEveryOrderEvenly) {
    // The counting source that SetUp installed gives way to the engine's own generator, and the
    // seed makes the counts repeat from run to run.
    engine::Random::SetSource(nullptr);
    engine::Random::InitState(42);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list{1, 2, 3};
        VectorExtensions::Shuffle(list);
        ++seen[list];
    }
    // Three elements have 3! = 6 orders. The size is asserted first because an order that did not
    // occur would be missing from the loop below and go unnoticed.
    ASSERT_EQ(seen.size(), 6u);
    // 6000 shuffles over 6 orders make 1000 each, so 850 to 1150 passes.
    for (auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST(ExtensionMethodsTest, PlaneCoordinates) {
    EXPECT_EQ(ExtensionMethods::ToXZ({1, 2, 3}), Vector2(1, 3));
    EXPECT_EQ(ExtensionMethods::ToXY({1, 2, 3}), Vector2(1, 2));
}

class ExtensionMethodsRect : public atoll_test::RuntimeFixture {};

TEST_F(ExtensionMethodsRect, SetFilledCoversTheParent) {
    engine::GameObject& parent = engine::UI::CreateUIObject("Parent");
    engine::UI::Rect(parent).SetSizeDelta({300, 200});
    engine::GameObject& child = engine::UI::CreateUIObject("Child", &parent.transform());
    auto& rect = engine::UI::Rect(child);
    // Anchors, size and position all start away from the filled state, so SetFilled has to
    // overwrite each of them to pass.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({40, 30});
    rect.SetAnchoredPosition({12, -8});

    ExtensionMethods::SetFilled(rect);
    EXPECT_EQ(rect.anchorMin(), Vector2(0, 0));
    EXPECT_EQ(rect.anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect.offsetMin(), Vector2(0, 0));
    EXPECT_EQ(rect.offsetMax(), Vector2(0, 0));
    // With anchors at the parent's corners and zero offsets the size comes from the parent alone:
    // 300 by 200 and not the earlier 40 by 30.
    EXPECT_EQ(rect.rect().size(), Vector2(300, 200));
}
