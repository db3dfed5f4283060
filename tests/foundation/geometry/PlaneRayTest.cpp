// Rays onto the ground plane from rays, transforms, the main camera, pointers and the mouse.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "foundation/geometry/PlaneRay.h"
#include "tests/engine/core/RuntimeFixture.h"

using engine::Ray;
using engine::Vector2;
using engine::Vector3;
using Utility::IntVector2;

namespace {

class PlaneRayTest : public atoll_test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // kCentre is half of this size. The two have to change together, or the centre casts no
        // longer meet the camera's ground point.
        engine::Screen::SetSize(800, 600);
    }
    // A camera looking straight down from 10 above `ground`, so the screen centre sees `ground`.
    engine::Camera& TopDownCamera(const Vector3& ground, const char* tag = "MainCamera") {
        engine::GameObject& go = engine::GameObject::Create("Camera");
        // The tag decides whether screen casts find this camera, so a test can pass another one to
        // have a camera that is not the main one.
        go.SetTag(tag);
        go.transform().SetPosition(ground + Vector3(0, 10, 0));
        // The quarter turn about x points the camera's forward direction straight down.
        go.transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        return go.AddComponent<engine::Camera>();
    }
    static constexpr Vector2 kCentre{400, 300};
};

}  // namespace

TEST_F(PlaneRayTest, GivenRaysAndDirections) {
    struct Case {
        Vector3 origin, direction;
        bool hit;
        Vector3 point;
    };
    // A hit is the origin plus the direction times the way to y = 0: (3, 2, 4) goes down 2 and so
    // moves 2 along x, to (5, 0, 4). From below, (0, -3, 0) rises 3 and moves 6 along z.
    for (const Case& c : std::vector<Case>{
             {{0, 10, 0}, {0, -1, 0}, true, {0, 0, 0}},
             {{3, 2, 4}, {1, -1, 0}, true, {5, 0, 4}},
             {{0, -3, 0}, {0, 1, 2}, true, {0, 0, 6}},  // from below
             {{0, 10, 0}, {0, 1, 0}, false, {0, 0, 0}},  // away from the plane
             {{0, 10, 0}, {1, 0, 0}, false, {0, 0, 0}},  // parallel
             {{0, 10, 0}, {0, 0, 0}, false, {0, 0, 0}},  // no direction
         }) {
        // The point starts at a value no case expects, so a miss must be seen to reset it to zero
        // and not just leave it alone.
        Vector3 point(9, 9, 9);
        EXPECT_EQ(PlaneRay::Cast(Ray(c.origin, c.direction), point), c.hit) << c.origin << c.direction;
        EXPECT_EQ(point, c.point);
        point = Vector3(9, 9, 9);
        EXPECT_EQ(PlaneRay::Cast(c.origin, c.direction, point), c.hit);
        EXPECT_EQ(point, c.point);
    }
}

TEST_F(PlaneRayTest, FromTheMainCameraThroughScreenPointPointerAndMouse) {
    TopDownCamera({3, 0, -4});
    Vector3 point;
    EXPECT_TRUE(PlaneRay::Cast(kCentre, point));
    EXPECT_EQ(point, Vector3(3, 0, -4));

    engine::PointerEventData event;
    event.position = kCentre;
    point = Vector3(9, 9, 9);
    EXPECT_TRUE(PlaneRay::Cast(event, point));
    EXPECT_EQ(point, Vector3(3, 0, -4));
    const auto ray = PlaneRay::Ray(event);
    ASSERT_TRUE(ray.has_value());
    EXPECT_EQ(ray->direction, Vector3(0, -1, 0));

    engine::InputFeed::MouseMove(kCentre);
    // The mouse position is fed in as input, and a frame runs before the overload without a screen
    // position reads it.
    Frames(1);
    point = Vector3(9, 9, 9);
    EXPECT_TRUE(PlaneRay::Cast(point));
    EXPECT_EQ(point, Vector3(3, 0, -4));

    // Off centre the ray leans outwards: a point right of the centre lands right of (3, 0, -4).
    EXPECT_TRUE(PlaneRay::Cast(Vector2(700, 300), point));
    // How far right it lands depends on the camera's field of view, so only the side is checked.
    // The ray is slanted, hence the small tolerance on y.
    EXPECT_GT(point.x, 3.0f);
    EXPECT_NEAR(point.y, 0.0f, 1e-5f);
}

TEST_F(PlaneRayTest, WithoutAMainCameraEveryScreenCastMisses) {
    // A camera does exist, so the misses come from its tag and not from an empty scene.
    TopDownCamera({0, 0, 0}, "Untagged");
    engine::PointerEventData event;
    event.position = kCentre;
    Vector3 point(9, 9, 9);
    EXPECT_FALSE(PlaneRay::Cast(point));
    // A miss writes zero into the output, so callers have to look at the returned bool: zero is
    // also a valid ground point.
    EXPECT_EQ(point, Vector3::zero());
    point = Vector3(9, 9, 9);
    EXPECT_FALSE(PlaneRay::Cast(event, point));
    EXPECT_EQ(point, Vector3::zero());
    point = Vector3(9, 9, 9);
    EXPECT_FALSE(PlaneRay::Cast(kCentre, point));
    EXPECT_EQ(point, Vector3::zero());
    EXPECT_FALSE(PlaneRay::Ray(event).has_value());
    // The cell starts away from (0, 0) to show that a miss resets it too.
    IntVector2 cell(4, 4);
    EXPECT_FALSE(PlaneRay::CastRound(cell));
    EXPECT_EQ(cell, IntVector2(0, 0));
}

// The ground point is divided by the cell size 5 and then rounded. (6, 0, -3) gives 1.2 and -0.6,
// so the cell (1, -1), with no half involved.
TEST_F(PlaneRayTest, CastRoundGivesTheCellUnderTheMouseHalvesToEven) {
    struct Case {
        Vector3 ground;
        IntVector2 cell;
    };
    for (const Case& c : std::vector<Case>{
             {{12.5f, 0, -7.5f}, {2, -2}},  // 2.5 -> 2, -1.5 -> -2
             {{-12.5f, 0, 17.5f}, {-2, 4}}, // -2.5 -> -2, 3.5 -> 4
             {{6, 0, -3}, {1, -1}},
         }) {
        engine::Camera& camera = TopDownCamera(c.ground);
        engine::InputFeed::MouseMove(kCentre);
        Frames(1);
        Vector3 point;
        // Checks the unrounded point first, so a wrong cell below can be blamed on the rounding
        // and not on the ray.
        ASSERT_TRUE(PlaneRay::Cast(point));
        // Exactly on the half, so the rounding rule decides.
        EXPECT_EQ(point.x, c.ground.x);
        EXPECT_EQ(point.z, c.ground.z);
        IntVector2 cell;
        EXPECT_TRUE(PlaneRay::CastRound(cell));
        EXPECT_EQ(cell, c.cell) << c.ground;
        // Each case makes its own main camera, so the old one must go at once or the next cast
        // could use it.
        engine::DestroyImmediate(camera.gameObject());
    }
}
