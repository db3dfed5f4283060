/*
 * Drives a camera rig frame by frame with simulated fingers and scripted moves, and checks the
 * zoom, the turn, the pan and the ground point the camera looks at. MakeRig comes first in each
 * test and sets up `cam`. Finger moves are fed in before a call of Frames, after which the
 * controller's values are read. Two fingers zoom and pan, one finger turns, and a pull or a snap
 * brings a distant ground point back. Animate takes the camera over from the fingers until it ends
 * or is cut short.
 */
#include "foundation/camera/CameraController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "tests/foundation/camera/CameraFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class CameraControllerTest : public atoll_test::CameraFixture {
protected:
    // Two fingers land `spread` apart about the centre; the frame of the landing.
    void PressPinch(float spread) {
        Press(0, {kCentre.x - spread / 2, kCentre.y});
        Press(1, {kCentre.x + spread / 2, kCentre.y});
        Frames();
    }
    // Both fingers lift before the frame runs, so no frame sees one finger alone, which would turn
    // the view.
    void ReleaseAll() {
        Release(0);
        Release(1);
        Frames();
    }
};

// At zoom 0.7 the factor is 0.5, so 100 pixels add 0.05 * 0.05 * 0.5 * 100 = 0.125 and the result
// is 0.825. At 0.2 the factor is already 1, so 0.25 is added. From 1.0 the sum would be 1.05, and
// from 0.95 by 200 pixels 1.075; both are held at 1.
TEST_F(CameraControllerTest, PinchStepsScaleWithNearnessAndClampToTheZoomRange) {
    struct Case {
        float startZoom;
        float widening;  // pixels of spread added in one frame
        float expected;
    };
    // One pixel moves the zoom by 0.05 * 0.05 * clamp01(1.2 - zoom).
    const Case cases[] = {
        {0.2f, 100, 0.45f}, {0.1f, 100, 0.35f}, {0.0f, 100, 0.25f}, {0.7f, 100, 0.825f},
        {0.5f, -100, 0.325f}, {1.0f, 100, 1.0f}, {0.0f, -100, 0.0f}, {0.95f, 200, 1.0f},
    };
    MakeRig(kDefaultTarget);
    for (const Case& c : cases) {
        cam->targetZoom = c.startZoom;
        PressPinch(300);
        EXPECT_FLOAT_EQ(cam->targetZoom, c.startZoom) << "landing fingers do not zoom";
        // Finger 1 landed 150 right of the centre, so it moves by exactly the widening. Finger 0
        // rests, which keeps the pan out of this test.
        MoveTo(1, {kCentre.x + 150 + c.widening, kCentre.y});
        Frames();
        EXPECT_NEAR(cam->targetZoom, c.expected, 1e-5f) << "from " << c.startZoom << " by " << c.widening;
        ReleaseAll();
    }
    EXPECT_TRUE(cam->PlayerChangedZoomOrPosition());
}

TEST_F(CameraControllerTest, AnEvenZoomSettlesAtTheDistanceForItsLevel) {
    MakeRig(kDefaultTarget, [](Quenth::CameraController& c) { c.targetZoom = 0.5f; });
    const Vector3 ground = Ground();
    // The new target is not applied at once: `currentZoom` eases towards it over the next frames.
    // 120 frames are two seconds.
    cam->targetZoom = 1.0f;
    Frames(120);
    EXPECT_NEAR(cam->currentZoom(), 1.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(cam->transform().position(), ground), cam->maximalZoomTargetDistance, 0.05f);
    EXPECT_NEAR(Vector3::Distance(Ground(), ground), 0.0f, 1e-3f) << "zooming keeps the ground point";
}

TEST_F(CameraControllerTest, OnlyATwoFingerMoveOfBothFingersPans) {
    MakeRig(kDefaultTarget);
    PressPinch(300);
    const Vector3 before = Ground();
    const float zoomBefore = cam->targetZoom;

    MoveTo(1, {kCentre.x + 250, kCentre.y});  // one finger: a pinch, no pan
    Frames();
    EXPECT_EQ(cam->movementDelta(), Vector3::zero());
    EXPECT_NEAR(Vector3::Distance(Ground(), before), 0.0f, 1e-4f);
    EXPECT_GT(cam->targetZoom, zoomBefore);

    // Both fingers 40 px up: the ground under the fingers' midpoint follows them.
    const Vector2 mid{kCentre.x + 50, kCentre.y};
    // With the fingers at -150 and +250 from the centre, the midpoint is at +50. The ground there
    // is noted before the move, to compare with what lies 40 pixels higher after it.
    const Vector3 held = GroundUnder(mid);
    MoveTo(0, {kCentre.x - 150, kCentre.y + 40});
    MoveTo(1, {kCentre.x + 250, kCentre.y + 40});
    Frames();
    EXPECT_NE(cam->movementDelta(), Vector3::zero());
    EXPECT_NEAR(Vector3::Distance(GroundUnder({mid.x, mid.y + 40}), held), 0.0f, 0.02f);
    EXPECT_TRUE(cam->PlayerChangedZoomOrPosition());

    // After the fingers lift the pan runs out in the same direction and stops.
    ReleaseAll();
    const Vector3 lifted = Ground();
    Frames(120);
    EXPECT_GT(Vector3::Distance(Ground(), lifted), 0.01f);
    EXPECT_LT(cam->movementDelta().magnitude(), 1e-4f);
}

TEST_F(CameraControllerTest, OneFingerTurnsTheViewWithTheFingerAndRunsOut) {
    MakeRig(Vector3::zero(), [](Quenth::CameraController& c) { c.target = Vector3::zero(); });
    Press(0, {500, 700});
    Frames();
    // Ground points are compared as directions from the world origin, which is the target in this
    // test; the angle ignores their distance from it.
    const Vector3 grabbed = GroundUnder({500, 700});
    MoveTo(0, {560, 700});
    Frames();
    EXPECT_GT(std::abs(cam->deltaAngle()), 0.5f);
    EXPECT_NEAR(Vector3::Angle(GroundUnder({560, 700}), grabbed), 0.0f, 0.05f)
        << "the ground under the finger turned with it";

    // Held still: no turn. Lifted after a move: the last frame's turn runs out in its own sense.
    Frames();
    EXPECT_EQ(cam->deltaAngle(), 0.0f);
    MoveTo(0, {620, 700});
    Frames();
    const float last = cam->deltaAngle();
    Release(0);
    float yaw = cam->transform().eulerAngles().y;
    for (int i = 0; i < 5; ++i) {
        Frames();
        const float now = cam->transform().eulerAngles().y;
        // DeltaAngle gives the shortest signed difference, so a yaw passing from 359 to 1 counts
        // as +2 and not as -358.
        EXPECT_EQ(std::signbit(engine::Mathf::DeltaAngle(yaw, now)), std::signbit(last)) << "frame " << i;
        yaw = now;
    }
    Frames(240);
    EXPECT_NEAR(cam->deltaAngle(), 0.0f, 1e-3f);
}

// The soft pull replaces the pan each frame while the ground point is between r and 2r from
// `target`; its goal is on the circle of radius r about the world origin.
struct PullTrace {
    std::vector<float> distance;  // from target, after each frame
    std::vector<float> delta;     // length of the pan still to apply
};

class CameraPullTest : public atoll_test::CameraFixture {
protected:
    PullTrace Trace(Vector3 start, int frames) {
        cam->Clear();
        PlaceOver(start);
        PullTrace t;
        for (int i = 0; i < frames; ++i) {
            Frames();
            t.distance.push_back(DistanceFromTarget());
            t.delta.push_back(cam->movementDelta().magnitude());
        }
        return t;
    }
};

TEST_F(CameraPullTest, ElevenUnitsOutIsPulledUntilWithinTheRadiusThenOnlyCoasts) {
    const float s = 1.0f / std::sqrt(2.0f);
    MakeRig(kDefaultTarget);
    for (Vector3 direction : {Vector3{-s, 0, -s}, Vector3{-1, 0, 0}, Vector3{0, 0, -1}}) {
        // 11 lies between the radius 10 and twice the radius, 20, the band where the soft pull
        // works. Beyond 20 the point would snap instead.
        const PullTrace t = Trace(cam->target + direction * 11.0f, 180);
        std::size_t in = 0;
        while (in < t.distance.size() && t.distance[in] > 10.0f) ++in;
        // `in` is the first frame at or within 10 units. Without this check, a trace that stayed
        // outside would let the next loop read past its end.
        ASSERT_LT(in, t.distance.size()) << "reached the radius";
        for (std::size_t i = 1; i <= in; ++i) EXPECT_LT(t.distance[i], t.distance[i - 1]) << "frame " << i;
        // Inside the radius nothing renews the pull: what is left of it only shrinks.
        for (std::size_t i = in + 1; i < t.delta.size(); ++i)
            EXPECT_LE(t.delta[i], t.delta[i - 1] + 1e-6f) << "frame " << i;
        EXPECT_LT(t.delta.back(), 1e-3f);
        EXPECT_LT(t.distance.back(), 10.0f);
    }
}

TEST_F(CameraPullTest, TheGoalIsOnTheOriginsCircleSoAPointPastTheOriginIsHeldOut) {
    MakeRig(kDefaultTarget);
    // target + (11, 0, 0) is 8.9 from the origin: its goal, 10 from the origin, is 12.1 from target.
    const Vector3 start = cam->target + Vector3{11, 0, 0};
    // The start is scaled from the world origin, not from the target: 8.9 becomes 10, which is 1.1
    // further out. Its distance from the target grows from 11 to 12.1 and stays in the band, so
    // the pull settles there and does not end inside the radius.
    const Vector3 goal = start.normalized() * 10.0f;
    const PullTrace t = Trace(start, 300);
    EXPECT_GT(t.distance.back(), 11.0f);
    EXPECT_NEAR(Vector3::Distance(Ground(), goal), 0.0f, 0.05f);
}

TEST_F(CameraControllerTest, BeyondTwiceTheRadiusTheGroundPointSnapsBackInOneFrame) {
    struct Case {
        Vector3 offset;  // from target
    };
    const Case cases[] = {{{20.5f, 0, 0}}, {{0, 0, -25}}, {{-40, 0, 30}}, {{100, 0, 100}}};
    MakeRig(Vector3::zero());
    for (const Case& c : cases) {
        cam->Clear();
        const Vector3 p = cam->target + c.offset;
        PlaceOver(p);
        Frames();
        EXPECT_NEAR(DistanceFromTarget(), 20.0f, 1e-3f) << c.offset.x << "," << c.offset.z;
        // The distance is measured from the target, but the direction is that of the old point
        // seen from the world origin. The result is therefore not simply the old offset shortened
        // to 20.
        const Vector3 expected = cam->target + p.normalized() * 20.0f;
        EXPECT_NEAR(Vector3::Distance(Ground(), expected), 0.0f, 1e-3f);
    }
}

TEST_F(CameraControllerTest, AnimateOwnsTheCameraUntilItEndsAndTouchesDoNothing) {
    MakeRig(kDefaultTarget);
    Frames(10);
    const Vector3 focus{5, 0, 5};
    const float duration = cam->Animate(0.8f, 90.0f, focus, 1.0f, 0.5f);
    ASSERT_GT(duration, 0.5f);
    EXPECT_TRUE(cam->animating());

    // A one-finger turn and a pinch with a pan while it runs.
    Press(0, {300, 700});
    Frames();
    MoveTo(0, {700, 900});
    Frames();
    Press(1, {900, 900});
    Frames();
    MoveTo(0, {600, 1000});
    MoveTo(1, {1000, 1100});
    Frames();
    // The target zoom already holds the final value while the animation runs, and the pinch must
    // not shift it.
    EXPECT_FLOAT_EQ(cam->targetZoom, 0.8f);
    EXPECT_EQ(cam->deltaAngle(), 0.0f);
    EXPECT_EQ(cam->movementDelta(), Vector3::zero());
    EXPECT_FALSE(cam->PlayerChangedZoomOrPosition());
    Release(0);
    Release(1);

    runtime->RunFor(duration + 0.05f, 1.0f / 60.0f);
    EXPECT_FALSE(cam->animating());
    EXPECT_NEAR(cam->currentZoom(), 0.8f, 1e-4f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(cam->transform().eulerAngles().y, 90.0f), 0.0f, 0.01f);
    // The focus, raised to the focus height, seen along the final view direction.
    const Vector3 forward = cam->transform().forward();
    const Vector3 raised{focus.x, cam->focusYOffset(), focus.z};
    // The ray goes on from the raised focus down to height 0. Dividing the height by -forward.y
    // gives the length along the view: at 45 degrees down, forward.y is about -0.707 and a height
    // of 1 needs 1.41 units.
    const Vector3 expectedGround = raised + forward * (raised.y / -forward.y);
    EXPECT_NEAR(Vector3::Distance(Ground(), expectedGround), 0.0f, 0.05f);
    const float d = cam->minimalZoomTargetDistance + 0.8f * (cam->maximalZoomTargetDistance - cam->minimalZoomTargetDistance);
    EXPECT_NEAR(Vector3::Distance(cam->transform().position(), Ground()), d, 0.01f);

    // Input works again.
    Press(0, {300, 700});
    Frames();
    MoveTo(0, {700, 700});
    Frames();
    EXPECT_NE(cam->deltaAngle(), 0.0f);
}

TEST_F(CameraControllerTest, AnimateTakesTheLongestPartTimesSpeedAndNeverLessThanTheMinimum) {
    struct Case {
        // The turn takes 90 / rotateSpeed seconds, times speed, with 0.5 as the least. Speed 2
        // gives 2 seconds; speed 0.25 gives 0.25 and is raised to 0.5. A rotate speed of 0 also
        // ends at the minimum instead of an endless turn.
        float speed;
        float rotateSpeed;
        float expected;
    };
    // A quarter turn at 90 degrees a second, nothing else to do.
    const Case cases[] = {{1, 90, 1.0f}, {2, 90, 2.0f}, {0.25f, 90, 0.5f}, {0, 90, 0.5f}, {1, 0, 0.5f}};
    MakeRig(kDefaultTarget);
    for (const Case& c : cases) {
        cam->rotateAnimationSpeed = c.rotateSpeed;
        cam->transform().SetRotation(engine::Quaternion::Euler(45, 0, 0));
        PlaceOver(kDefaultTarget);
        // The focus where the view already points, so there is no move part.
        const Vector3 forward = cam->transform().forward();
        const engine::Ray view(cam->transform().position(), forward);
        float along = 0;
        ASSERT_TRUE(engine::Plane(-Vector3{forward.x, 0, forward.z}.normalized(), Vector3::zero()).Raycast(view, along));
        const Vector3 focus = view.GetPoint(along);
        // If the view crossed the plane at another height, Animate would have to move the camera
        // and the expected time could be off.
        ASSERT_NEAR(focus.y, cam->focusYOffset(), 1e-3f);
        // The current zoom is passed so that no zoom part adds time, which leaves the turn from 0
        // to 90 degrees.
        const float duration = cam->Animate(cam->currentZoom(), 90.0f, focus, c.speed, 0.5f);
        EXPECT_NEAR(duration, c.expected, 1e-3f) << "speed " << c.speed << ", rotate speed " << c.rotateSpeed;
        runtime->RunFor(duration + 0.05f, 1.0f / 60.0f);
        EXPECT_FALSE(cam->animating());
    }
}

TEST_F(CameraControllerTest, ClearEndsARunningAnimateSoTheCameraIsNotLeftLocked) {
    MakeRig(kDefaultTarget);
    const float duration = cam->Animate(1.0f, 120.0f, Vector3{8, 0, 8}, 1.0f, 2.0f);
    runtime->RunFor(duration / 2, 1.0f / 60.0f);
    ASSERT_TRUE(cam->animating());
    bool turned = false;
    // SetTargetAngle ends the running Animate half-way. The target zoom of 1 stays, so the zoom
    // goes on easing without the animation.
    cam->SetTargetAngle(30.0f, [&] { turned = true; });
    EXPECT_FALSE(cam->animating());
    const float zoomThen = cam->currentZoom();
    runtime->RunFor(duration, 1.0f / 60.0f);
    EXPECT_TRUE(turned);
    EXPECT_NE(cam->currentZoom(), zoomThen) << "the late step eases the zoom again";
    EXPECT_NEAR(cam->currentZoom(), 1.0f, 1e-3f);
}

TEST_F(CameraControllerTest, SetTargetAngleTurnsThePivotOnRealTimeWhileTheGameIsPaused) {
    MakeRig(kDefaultTarget);
    engine::Time::SetTimeScale(0.0f);
    int completed = 0;
    cam->SetTargetAngle(30.0f, [&] { ++completed; });
    engine::Transform& pivot = *cam->transform().parent();
    // 27 frames are 0.45 seconds and 31 are about 0.52, so the turn has to end between the two in
    // real time, with the game's time standing still.
    Frames(27);  // 0.45 s
    EXPECT_EQ(completed, 0);
    Frames(4);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(pivot.eulerAngles().y, 30.0f), 0.0f, 1e-3f);
}

TEST_F(CameraControllerTest, IgnorePlayerInputBlocksGesturesButNotEasingOrScriptedMoves) {
    MakeRig(kDefaultTarget);
    cam->IgnorePlayerInput = true;
    const float zoom = cam->targetZoom;
    PressPinch(300);
    // Both fingers move and the spread grows, which would pan and zoom if input were taken.
    MoveTo(1, {kCentre.x + 300, kCentre.y});
    MoveTo(0, {kCentre.x - 150, kCentre.y + 50});
    Frames();
    EXPECT_FLOAT_EQ(cam->targetZoom, zoom);
    EXPECT_EQ(cam->movementDelta(), Vector3::zero());
    ReleaseAll();

    cam->HalfCenterIsland();
    EXPECT_FLOAT_EQ(cam->targetZoom, 0.0f);
    Frames(60);
    EXPECT_NEAR(cam->currentZoom(), 0.0f, 1e-3f) << "the zoom still eases";
    const float duration = cam->Animate(0.6f, 45.0f, Vector3::zero(), 1.0f, 0.5f);
    runtime->RunFor(duration + 0.05f, 1.0f / 60.0f);
    EXPECT_NEAR(cam->currentZoom(), 0.6f, 1e-4f);
}

TEST_F(CameraControllerTest, TheStartUpZoomFollowsItsCurveWithInputLocked) {
    MakeRig(kDefaultTarget, [](Quenth::CameraController& c) {
        c.animateZoomAtAwake = true;
        c.zoomAnimationCurve = engine::AnimationCurve::Linear(0, 0.1f, 1, 0.9f);
        c.zoomAnimationStartDelay = 0.5f;
        c.zoomAnimationDuration = 1.0f;
    });
    EXPECT_FLOAT_EQ(cam->targetZoom, 0.1f);
    EXPECT_TRUE(cam->ignoreInputWithZoom());
    // One second is the delay of 0.5 plus half of the one-second curve, where the value is 0.1 +
    // 0.8 * 0.5 = 0.5. The next 0.6 seconds pass the end at 1.5, and input is released.
    runtime->RunFor(1.0f, 1.0f / 60.0f);  // half-way through the curve
    EXPECT_NEAR(cam->targetZoom, 0.5f, 0.03f);
    EXPECT_TRUE(cam->ignoreInputWithZoom());
    runtime->RunFor(0.6f, 1.0f / 60.0f);
    EXPECT_FALSE(cam->ignoreInputWithZoom());
    EXPECT_NEAR(cam->targetZoom, 0.9f, 0.02f);
}

TEST_F(CameraControllerTest, CenterIslandAimsTheChildAtTheOriginAndHalfCenterGoesToTheOverview) {
    MakeRig(Vector3{4, 0, -3});
    engine::Transform& child = *cam->transform().GetChild(0);
    cam->CenterIsland();
    runtime->RunFor(0.6f, 1.0f / 60.0f);
    const engine::Ray view(child.position(), child.forward());
    float along = 0;
    ASSERT_TRUE(engine::Plane(Vector3::up(), 0).Raycast(view, along));
    EXPECT_NEAR(view.GetPoint(along).magnitude(), 0.0f, 0.02f);

    // The overview: zoom 0 on the line straight ahead of the rig's back; the late step keeps
    // easing the distance meanwhile, so only the direction of the move is the tween's.
    const Vector3 back = cam->transform().rotation() * Vector3{0, 0, -1};
    cam->HalfCenterIsland();
    EXPECT_FLOAT_EQ(cam->targetZoom, 0.0f);
    EXPECT_TRUE(engine::tween::IsTweening(cam->transform()));
    runtime->RunFor(0.6f, 1.0f / 60.0f);
    EXPECT_NEAR(cam->currentZoom(), 0.0f, 1e-3f);
    EXPECT_NEAR(Ground().x, back.x * 380.0f, 0.05f);
    EXPECT_LT(Ground().z, 0.0f);
    // Started again so that Clear has a running tween to stop.
    cam->HalfCenterIsland();
    cam->Clear();
    EXPECT_FALSE(engine::tween::IsTweening(cam->transform()));
}

TEST_F(CameraControllerTest, ShakeEndsWithTheChildLevelAndANewShakeFinishesTheOld) {
    MakeRig(kDefaultTarget);
    engine::Transform& child = *cam->transform().GetChild(0);
    cam->DoShake(1.0f, 5.0f);
    Frames(10);
    EXPECT_NE(child.localRotation(), engine::Quaternion::identity());
    cam->DoShake(0.2f, 2.0f);
    // About 0.47 seconds have passed since the first shake began, less than its 1 second. The
    // level child therefore shows that the second shake ended the first instead of running beside
    // it.
    runtime->RunFor(0.3f, 1.0f / 60.0f);
    EXPECT_EQ(child.localRotation(), engine::Quaternion::identity());
}

}  // namespace
