// Every query kind against the fixture scene: what is hit, how far, facing which way, and what
// layer masks and trigger settings leave out.
#include <gtest/gtest.h>

#include <array>

#include "tests/engine/math/MathExpect.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;
using mathtest::Near;

namespace atoll_test {
namespace {

// The two masks differ in one layer, "Ignore Raycast", which kDefault leaves out and on which the
// fixture puts Hidden.
constexpr int kAll = Physics::AllLayers;
constexpr int kDefault = Physics::DefaultRaycastLayers;
// Leaves the choice to Physics::SetQueriesHitTriggers; the two below override that setting for a
// single query.
constexpr auto kGlobal = QueryTriggerInteraction::UseGlobal;
constexpr auto kIgnore = QueryTriggerInteraction::Ignore;
constexpr auto kCollide = QueryTriggerInteraction::Collide;

class QueryTest : public PhysicsFixture {};

// One ray and the hit it should give. The distance and normal are read only when a hit is
// expected, so rows without one leave them zero.
struct RayCase {
    const char* what;
    Vector3 origin;
    Vector3 direction;
    int mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // empty: no hit
    float distance;
    Vector3 normal;
};

TEST_F(QueryTest, RaycastFindsTheNearestSurfaceAllowedByMaskAndTriggerSetting) {
    // Lets the ignore-raycast layer through as well, but Hidden ends at z -4, behind the start of
    // the rows that use this mask.
    const int notBuilding = ~LayerMask::GetMask("Building");
    // Distances follow from the fixture's sizes. A's face is at z 5 - 1 = 4, so from z -1 it is 5
    // away; the capsule's top is at y 2.5, so from y 5 it is 2.5 away. S reaches z -2 and x 9.5,
    // giving 8 from z -10 and 4.5 from x 5. The row that starts inside A ignores triggers, because
    // the ray would otherwise go on to T.
    const RayCase cases[] = {
        {"box face", {0, 1, -1}, {0, 0, 1}, kDefault, kGlobal, "A", 5.0f, {0, 0, -1}},
        {"sphere", {5, 1, 0}, {0, 0, 1}, kDefault, kGlobal, "B", 4.0f, {0, 0, -1}},
        {"capsule side", {-5, 1, 0}, {0, 0, 1}, kDefault, kGlobal, "C", 4.5f, {0, 0, -1}},
        {"capsule cap", {-5, 5, 5}, {0, -1, 0}, kDefault, kGlobal, "C", 2.5f, {0, 1, 0}},
        {"ground from above", {20, 5, 20}, {0, -1, 0}, kDefault, kGlobal, "Ground", 7.0f, {0, 1, 0}},
        {"trigger hit by default", {0, 1, 6.5f}, {0, 0, 1}, kDefault, kGlobal, "T", 2.5f, {0, 0, -1}},
        {"trigger ignored", {0, 1, 6.5f}, {0, 0, 1}, kDefault, kIgnore, "", 0, {}},
        {"masked layer passed through", {0, 1, -1}, {0, 0, 1}, notBuilding, kGlobal, "T", 10.0f, {0, 0, -1}},
        {"masked layer, triggers ignored", {0, 1, -1}, {0, 0, 1}, notBuilding, kIgnore, "", 0, {}},
        {"ignore-raycast layer skipped", {0, 1, -10}, {0, 0, 1}, kDefault, kGlobal, "A", 14.0f, {0, 0, -1}},
        {"ignore-raycast layer when asked", {0, 1, -10}, {0, 0, 1}, kAll, kGlobal, "Hidden", 4.0f, {0, 0, -1}},
        {"scaled turned box, long side", {10, 1, -10}, {0, 0, 1}, kDefault, kGlobal, "S", 8.0f, {0, 0, -1}},
        {"scaled turned box, thin side", {5, 1, 0}, {1, 0, 0}, kDefault, kGlobal, "S", 4.5f, {-1, 0, 0}},
        {"past the box's end", {5, 1, 2.2f}, {1, 0, 0}, kDefault, kGlobal, "", 0, {}},
        {"too short", {0, 1, -1}, {0, 0, 1}, kDefault, kGlobal, "", 0, {}},
        {"starts inside: no hit on that collider", {0, 1, 5}, {0, 0, 1}, kDefault, kIgnore, "", 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Picked out by its label, so the text must stay the same as in the table. A's face is 5
        // away and 4.9 stops just before it.
        const float maxDistance = std::string(c.what) == "too short" ? 4.9f : Physics::Infinity;
        RaycastHit hit;
        const bool found = Physics::Raycast(Ray(c.origin, c.direction), hit, maxDistance, c.mask, c.triggers);
        // The first character of an empty string is 0, which stands for no hit. A mismatch ends
        // the test, as the hit could not be read below.
        ASSERT_EQ(found, *c.expected != 0);
        // The form that returns no hit details must give the same answer.
        EXPECT_EQ(Physics::Raycast(c.origin, c.direction, maxDistance, c.mask, c.triggers), found);
        if (!found) continue;
        EXPECT_EQ(hit.collider()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_TRUE(Near(hit.normal, c.normal));
        // The direction is normalized because a hit's distance is a length in the world, not a
        // multiple of the direction given.
        EXPECT_TRUE(Near(hit.point, c.origin + c.direction.normalized() * c.distance));
        EXPECT_EQ(hit.transform(), &hit.collider()->transform());
    }
}

TEST_F(QueryTest, GlobalTriggerSettingDecidesForUseGlobalOnly) {
    // Starts beyond A, which ends at z 6, so T is the only collider in its way.
    const Ray ray({0, 1, 6.5f}, {0, 0, 1});
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast(ray, 100.0f, kDefault, kGlobal));
    EXPECT_TRUE(Physics::Raycast(ray, 100.0f, kDefault, kCollide));
    // With its default arguments an overlap follows the global setting too, and naming a setting
    // in the next call overrides it.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 10}, 0.5f)), "");
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 10}, 0.5f, kAll, kCollide)), "T");
    Physics::SetQueriesHitTriggers(true);
    // The switch works from the next query on, without a sync.
    EXPECT_TRUE(Physics::Raycast(ray, 100.0f, kDefault, kGlobal));
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirstAndNonAllocKeepsTheNearest) {
    const Ray ray({0, 1, -10}, {0, 0, 1});
    // From z -10 the near sides lie at z -6, 4 and 9, giving distances 4, 14 and 19.
    const auto hits = Physics::RaycastAll(ray, Physics::Infinity, kAll, kCollide);
    EXPECT_EQ(Names(hits), "Hidden,A,T");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[2].distance, 19.0f, 1e-4f);
    // A length of 15 still reaches A at 14.
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 15.0f, kAll, kIgnore)), "Hidden,A");

    // The array's size is the limit: of three hits the two nearest are kept, T is dropped, and the
    // return value counts what was written.
    std::array<RaycastHit, 2> two;
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, two, Physics::Infinity, kAll, kCollide), 2);
    EXPECT_EQ(two[0].collider()->name(), "Hidden");
    EXPECT_EQ(two[1].collider()->name(), "A");
}

TEST_F(QueryTest, LinecastStopsAtTheEndPoint) {
    RaycastHit hit;
    // Ends 0.1 before A's face at z 4; the next line ends inside A.
    EXPECT_FALSE(Physics::Linecast({0, 1, -1}, {0, 1, 3.9f}));
    ASSERT_TRUE(Physics::Linecast({0, 1, -1}, {0, 1, 4.5f}, hit));
    EXPECT_EQ(hit.collider()->name(), "A");
    // Equal end points leave no direction to search along, and the answer is no hit.
    EXPECT_FALSE(Physics::Linecast({0, 1, -1}, {0, 1, -1}));
}

TEST_F(QueryTest, SphereCastTouchesFacesEdgesAndCurvedShapes) {
    // The distance is how far the sphere's centre travels, while the point is where it touches the
    // other shape.
    struct Case {
        const char* what;
        Vector3 origin;
        float radius;
        const char* expected;
        float distance;
        Vector3 point;
        Vector3 normal;
    };
    // For the box edge, the centre runs 0.3 beside the edge at x 1, z 4. With radius 0.5 it
    // touches when sqrt(0.25 - 0.09) = 0.4 short of it, at z 3.6, so it has travelled 4.6, and the
    // normal is (0.3, -0.4) / 0.5 in x and z. Against the sphere the radii add up to 1.5, and the
    // offset of 0.6 gives a normal x of 0.6 / 1.5 = 0.4. The last row clears the box by 0.1.
    const Case cases[] = {
        {"box face", {0, 1, -1}, 0.5f, "A", 4.5f, {0, 1, 4}, {0, 0, -1}},
        {"box edge", {1.3f, 1, -1}, 0.5f, "A", 4.6f, {1, 1, 4}, {0.6f, 0, -0.8f}},
        {"sphere off centre", {5.6f, 1, 0}, 0.5f, "B", 5.0f - std::sqrt(1.5f * 1.5f - 0.36f), {5.4f, 1, 5 - std::sqrt(1 - 0.16f)}, {0.4f, 0, -std::sqrt(1 - 0.16f)}},
        {"capsule", {-5, 1, 0}, 0.25f, "C", 4.25f, {-5, 1, 4.5f}, {0, 0, -1}},
        {"passes beside the box", {1.6f, 1, -1}, 0.5f, "", 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::SphereCast(c.origin, c.radius, {0, 0, 1}, hit, 20.0f, kDefault, kIgnore);
        ASSERT_EQ(found, *c.expected != 0);
        if (!found) continue;
        EXPECT_EQ(hit.collider()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_TRUE(Near(hit.point, c.point, 1e-3f));
        EXPECT_TRUE(Near(hit.normal, c.normal, 1e-3f));
    }
}

TEST_F(QueryTest, SphereCastReportsShapesOverlappingTheStartAtDistanceZero) {
    RaycastHit hit;
    // The sphere reaches z 4.3 and so overlaps A's face at z 4 before it moves.
    ASSERT_TRUE(Physics::SphereCast(Ray({0, 1, 3.8f}, {0, 0, 1}), 0.5f, hit, 10.0f, kDefault, kIgnore));
    EXPECT_EQ(hit.collider()->name(), "A");
    EXPECT_EQ(hit.distance, 0.0f);
    // Even without any travel, the normal faces back out of the nearest face.
    EXPECT_TRUE(Near(hit.normal, Vector3(0, 0, -1)));

    const auto all = Physics::SphereCastAll(Ray({0, 1, -10}, {0, 0, 1}), 0.5f, 30.0f, kAll, kCollide);
    EXPECT_EQ(Names(all), "Hidden,A,T");
    // Hidden's face is 4 away and the sphere touches it after 4 - 0.5 = 3.5, so a sweep of 3 finds
    // nothing.
    EXPECT_FALSE(Physics::SphereCast(Ray({0, 1, -10}, {0, 0, 1}), 0.5f, 3.0f, kAll, kCollide));
}

TEST_F(QueryTest, OverlapsFindEveryShapeTouchingTheVolume) {
    // Holds the result rather than the query: the searches run while the table is built, and the
    // loop below only compares names.
    struct Case {
        const char* what;
        std::vector<engine::Collider*> found;
        const char* expected;
    };
    const engine::Quaternion turned = engine::Quaternion::Euler(0, 45, 0);
    // The rows come in pairs just inside and just outside a limit. From x 2.5 both A and B are 1.5
    // away, so radius 1.6 touches both and 1.4 neither. The capsule's top is at y 2.5: a radius of
    // 0.5 reaches down to 2.4 from 2.9, but only to 2.6 from 3.1. The turned box at x -1.75
    // reaches -1.75 + 0.707 = -1.043, short of A's side at -1.
    const Case cases[] = {
        {"sphere inside a box", Physics::OverlapSphere({0, 1, 5}, 0.1f), "A"},
        {"sphere reaching two shapes", Physics::OverlapSphere({2.5f, 1, 5}, 1.6f), "A,B"},
        {"sphere in the gap", Physics::OverlapSphere({2.5f, 1, 5}, 1.4f), ""},
        {"sphere, mask", Physics::OverlapSphere({2.5f, 1, 5}, 1.6f, LayerMask::GetMask("Units")), "B"},
        {"sphere near the capsule cap", Physics::OverlapSphere({-5, 2.9f, 5}, 0.5f), "C"},
        {"sphere above the capsule cap", Physics::OverlapSphere({-5, 3.1f, 5}, 0.5f), ""},
        {"sphere beside the capsule", Physics::OverlapSphere({-4.1f, 1.5f, 5}, 0.5f), "C"},
        {"sphere clear of the capsule", Physics::OverlapSphere({-3.9f, 1.5f, 5}, 0.5f), ""},
        {"box at the scaled box's end", Physics::OverlapBox({10, 1, 1.8f}, {0.1f, 0.1f, 0.1f}), "S"},
        {"box past the scaled box's end", Physics::OverlapBox({10, 1, 2.3f}, {0.1f, 0.1f, 0.1f}), ""},
        {"box beside the scaled box", Physics::OverlapBox({10.7f, 1, 0}, {0.1f, 0.1f, 0.1f}), ""},
        // Turned 45 degrees its corner reaches 0.707 from its centre along x.
        {"turned box corner", Physics::OverlapBox({-0.6f, 1, 5}, {0.5f, 0.5f, 0.5f}, turned), "A"},
        {"turned box clear", Physics::OverlapBox({-1.75f, 1, 5}, {0.5f, 0.5f, 0.5f}, turned), ""},
        {"box on the capsule cap", Physics::OverlapBox({-5, 2.9f, 5}, {0.5f, 0.5f, 0.5f}), "C"},
        {"box above the capsule", Physics::OverlapBox({-5, 3.1f, 5}, {0.5f, 0.5f, 0.5f}), ""},
        {"capsule touching sphere", Physics::OverlapCapsule({5, 2.4f, 3}, {5, 2.4f, 7}, 0.5f), "B"},
        {"capsule above sphere", Physics::OverlapCapsule({5, 2.6f, 3}, {5, 2.6f, 7}, 0.5f), ""},
        {"big sphere, triggers ignored", Physics::OverlapSphere({0, 1, 8}, 2.5f, kAll, kIgnore), "A"},
        {"big sphere, triggers too", Physics::OverlapSphere({0, 1, 8}, 2.5f, kAll, kCollide), "A,T"},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(c.found), c.expected) << c.what;

    EXPECT_TRUE(Physics::CheckSphere({2.5f, 1, 5}, 1.6f));
    EXPECT_FALSE(Physics::CheckSphere({2.5f, 1, 5}, 1.4f));
    EXPECT_FALSE(Physics::CheckSphere({0, 1, -5}, 0.5f));  // only the ignore-raycast layer there
    EXPECT_TRUE(Physics::CheckBox({10, 1, 1.8f}, {0.1f, 0.1f, 0.1f}));

    std::array<engine::Collider*, 1> one{};
    // Two shapes touch this sphere, but one slot is given, so one is written and counted: the
    // first in the order of the full query.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2.5f, 1, 5}, 1.6f, one), 1);
    EXPECT_EQ(one[0], buildingA);
}

TEST_F(QueryTest, OneColliderRaycastBoundsAndClosestPointUseTheStoredShape) {
    RaycastHit hit;
    // The ignore-raycast layer does not matter when asking the collider itself.
    ASSERT_TRUE(hidden->Raycast(Ray({0, 1, -10}, {0, 0, 1}), hit, 100.0f));
    EXPECT_EQ(hit.collider(), hidden);
    // Hidden's face is 4 away, so 3 is too short; the next ray, at x 3, passes outside its side at
    // x 1.
    EXPECT_FALSE(hidden->Raycast(Ray({0, 1, -10}, {0, 0, 1}), hit, 3.0f));
    EXPECT_FALSE(hidden->Raycast(Ray({3, 1, -10}, {0, 0, 1}), hit, 100.0f));

    EXPECT_TRUE(Near(scaled->bounds().center, Vector3(10, 1, 0)));
    // The length of 4 lies along z after the quarter turn, hence a half size of 2 there.
    EXPECT_TRUE(Near(scaled->bounds().extents, Vector3(0.5f, 0.5f, 2.0f)));
    EXPECT_TRUE(Near(wallC->bounds().extents, Vector3(0.5f, 1.5f, 0.5f)));
    // Outside the box each coordinate is cut to its range: x 12 becomes 10.5 and z 5 becomes 2. A
    // point inside comes back unchanged, as the next line shows.
    EXPECT_TRUE(Near(scaled->ClosestPoint({12, 1, 5}), Vector3(10.5f, 1, 2)));
    EXPECT_TRUE(Near(scaled->ClosestPoint({10, 1, 1}), Vector3(10, 1, 1)));  // inside
    EXPECT_TRUE(Near(unitB->ClosestPoint({5, 1, 0}), Vector3(5, 1, 4)));
    EXPECT_TRUE(Near(wallC->ClosestPoint({-5, 10, 5}), Vector3(-5, 2.5f, 5)));

    unitB->SetEnabled(false);
    // A disabled collider has no stored shape, so its bounds have no size and ClosestPoint returns
    // the point it was given. No sync is needed for this.
    EXPECT_EQ(unitB->bounds().extents, Vector3::zero());
    EXPECT_TRUE(Near(unitB->ClosestPoint({5, 1, 0}), Vector3(5, 1, 0)));
}

TEST_F(QueryTest, ScaleAppliesToSpheresAndCapsulesAlongTheirAxes) {
    auto& sphere = Sphere("Big", "Default", {0, 1, 30}, 0.5f);
    // The radius becomes 0.5 * 3 = 1.5 in all directions, as a sphere stays a sphere under uneven
    // scale.
    sphere.transform().SetLocalScale({1, 3, 2});  // the largest axis scales the radius
    auto& lying = Capsule("Lying", "Default", {0, 1, -30}, 0.5f, 2.0f, 0);
    lying.transform().SetLocalScale({3, 1, 1});  // along x: 6 long, radius still 0.5
    // The scales were set after the colliders were created, so the stored shapes need a sync.
    Physics::SyncTransforms();
    EXPECT_TRUE(Near(sphere.bounds().extents, Vector3(1.5f, 1.5f, 1.5f)));
    EXPECT_TRUE(Near(lying.bounds().extents, Vector3(3.0f, 0.5f, 0.5f)));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({-10, 1, -30}, {1, 0, 0}), hit));
    // The capsule's end lies at x -3, 7 from the start at x -10.
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
}

}  // namespace
}  // namespace atoll_test
