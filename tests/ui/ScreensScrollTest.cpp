// The home strip: where each screen sits, slides and moves at once, the main-screen lock,
// clamping, which screens draw and take touches, the screen cameras, overlays, the back key,
// the parallax background and the tutorial's slot.
#include <gtest/gtest.h>

#include <utility>

#include "engine/input/InputFeed.h"
#include "engine/render/Material.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tests/ui/HomeFixture.h"
#include "ui/BackButtonController.h"

namespace atoll_test {
namespace {

using Move = std::pair<int, int>;

// Records what the strip reports: moves as pairs of old and new index, and plain counts for
// movement steps and for hits on the lock.
class ScreensScrollTest : public HomeFixture {
protected:
    ScreensScroll& Ready() {
        ScreensScroll& strip = MakeStrip();
        // Listeners go on before the first frame, and that frame reports the opening switch {2,
        // 2}. It is cleared below, so that a test sees only the moves it makes. The list of
        // animated moves needs no clearing, as the opening raises none.
        strip.OnScreenSwitched.Add([this](int from, int to) { switched.push_back({from, to}); });
        strip.OnScreenAnimated.Add([this](int from, int to) { animated.push_back({from, to}); });
        strip.OnScreenMoved.Add([this] { ++moved; });
        strip.OnMoveToLockScreen.Add([this] { ++lockHits; });
        Frames();
        switched.clear();
        return strip;
    }
    float StripX(const ScreensScroll& strip) const { return strip.layoutGroup->position().x; }

    std::vector<Move> switched, animated;
    int moved = 0, lockHits = 0;
};

// The strip is 5400 wide with its pivot in the middle, so screen k is in view at x = 2700 − 1080k.
// For screen 3 that is 2700 − 3240 = −540.
TEST_F(ScreensScrollTest, EachScreenHasItsPlaceAndItsMovementOnAWideScreen) {
    ScreensScroll& strip = Ready();
    const struct {
        int screen;
        float x;
    } cases[] = {{0, 2700.0f}, {1, 1620.0f}, {2, 540.0f}, {3, -540.0f}, {4, -1620.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(strip.GetLayoutPositionForScreen(c.screen).x, c.x) << c.screen;
        strip.MoveToScreen(c.screen, false);
        EXPECT_FLOAT_EQ(StripX(strip), c.x) << c.screen;
        EXPECT_NEAR(strip.ScreenMovement(), static_cast<float>(c.screen), 1e-4f) << c.screen;
        // The screen in view stands at the origin, so it fills the screen.
        EXPECT_NEAR(strip.Screens()[static_cast<std::size_t>(c.screen)]->position().x, 0.0f, 1e-3f) << c.screen;
    }
    // An odd width divides in whole pixels, toward zero.
    SetScreen({1081.0f, 1920.0f});
    // Half of 1081 is taken as 540. Two widths to the right give 540 + 2162 = 2702, and two to the
    // left give 540 − 2162 = −1622.
    EXPECT_FLOAT_EQ(strip.GetLayoutPositionForScreen(0).x, 2702.0f);
    EXPECT_FLOAT_EQ(strip.GetLayoutPositionForScreen(4).x, -1622.0f);
}

// Uses MakeStrip and not Ready, because Ready would already have run the frame that is being
// tested.
TEST_F(ScreensScrollTest, TheFirstFrameShowsTheMainScreenAtOnce) {
    ScreensScroll& strip = MakeStrip();
    std::vector<Move> seen;
    strip.OnScreenSwitched.Add([&](int from, int to) { seen.push_back({from, to}); });
    // Created: every screen off, and only the main screen's camera on.
    EXPECT_TRUE(Drawing(strip).empty());
    EXPECT_EQ(Cameras(strip), "P");
    Frames();
    // The opening is reported as a switch from the main screen to itself, so a listener gets its
    // first state from the same event as later ones.
    EXPECT_EQ(seen, (std::vector<Move>{{2, 2}}));
    EXPECT_EQ(Drawing(strip), std::vector<int>{2});
    EXPECT_EQ(Touchable(strip), std::vector<int>{2});
    EXPECT_FLOAT_EQ(StripX(strip), 540.0f);
}

// Follows one slide through its start, middle and end. The index, events and camera change within
// the call, while the old screen goes on drawing until the slide is over, or it would vanish while
// still in view.
TEST_F(ScreensScrollTest, ASlideDrawsBothScreensThenOnlyTheNewOneWithItsCamera) {
    ScreensScroll& strip = Ready();
    strip.MoveToScreen(3);
    EXPECT_EQ(strip.CurrentScreenIndex(), 3);
    EXPECT_EQ(switched, (std::vector<Move>{{2, 3}}));
    EXPECT_EQ(animated, (std::vector<Move>{{2, 3}}));
    EXPECT_EQ(Drawing(strip), (std::vector<int>{2, 3}));
    EXPECT_EQ(Touchable(strip), (std::vector<int>{2, 3}));
    EXPECT_EQ(Cameras(strip), "V") << "the camera follows the index at once";
    Frames(10);
    EXPECT_TRUE(strip.IsMoving());
    // The event comes as the strip moves, about once a frame, and not once for each slide.
    EXPECT_GT(moved, 5);
    EXPECT_LT(StripX(strip), 540.0f);
    EXPECT_GT(StripX(strip), -540.0f);
    // The casts cut off any fraction, so the two sides are equal only when x is already a whole
    // number.
    EXPECT_EQ(StripX(strip), static_cast<float>(static_cast<int>(StripX(strip)))) << "whole pixels";
    Seconds(0.6f);
    EXPECT_FALSE(strip.IsMoving());
    EXPECT_FLOAT_EQ(StripX(strip), -540.0f);
    EXPECT_EQ(Drawing(strip), std::vector<int>{3});
    EXPECT_EQ(Touchable(strip), std::vector<int>{3});
}

TEST_F(ScreensScrollTest, AMoveToTheShownScreenSetsTheStripAndStillRaisesBothEvents) {
    ScreensScroll& strip = Ready();
    // Pushed 40 off its place, so that the move has something to correct although the index stays
    // the same.
    strip.layoutGroup->SetPosition({500.0f, strip.layoutGroup->position().y, 0.0f});
    strip.MoveToScreen(2, true);
    EXPECT_FALSE(strip.IsMoving());
    EXPECT_FLOAT_EQ(StripX(strip), 540.0f);
    EXPECT_EQ(switched, (std::vector<Move>{{2, 2}}));
    EXPECT_EQ(animated, (std::vector<Move>{{2, 2}}));
    EXPECT_EQ(Drawing(strip), std::vector<int>{2});
}

// The slide under way is completed, not dropped: its old screen is switched off and its end
// position taken before the next begins. Otherwise screen 2 would stay on with nothing left to
// switch it off.
TEST_F(ScreensScrollTest, ASecondMoveEndsTheRunningSlideFirst) {
    ScreensScroll& strip = Ready();
    strip.MoveToScreen(3);
    Frames(5);
    strip.MoveToScreen(0);
    // The first slide completed: screen 2 went off; the second runs from screen 3.
    EXPECT_EQ(Drawing(strip), (std::vector<int>{0, 3}));
    EXPECT_EQ(switched, (std::vector<Move>{{2, 3}, {3, 0}}));
    Frames(1);
    // The first slide ends at −540 and the second heads for 2700, so one frame later the strip has
    // to be still left of zero.
    EXPECT_LT(StripX(strip), 0.0f) << "it starts where the first slide ended";
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(StripX(strip), 2700.0f);
    EXPECT_EQ(Drawing(strip), std::vector<int>{0});
}

// With no slide to wait for, the old screen's canvas and raycaster go off within the call. Only
// OnScreenSwitched is raised, so listeners to OnScreenAnimated hear nothing.
TEST_F(ScreensScrollTest, AMoveWithoutAnimationSwitchesTheOldScreenOffAtOnce) {
    ScreensScroll& strip = Ready();
    strip.MoveToScreen(1, false);
    EXPECT_EQ(Drawing(strip), std::vector<int>{1});
    EXPECT_EQ(Touchable(strip), std::vector<int>{1});
    EXPECT_EQ(Cameras(strip), "S");
    EXPECT_TRUE(animated.empty());
    EXPECT_EQ(switched, (std::vector<Move>{{2, 1}}));
}

// The one-argument MoveToScreen and SetCurrentScreenIndex respect the lock: they raise
// OnMoveToLockScreen and change nothing. The form that also takes the animation flag goes through
// to the main screen regardless.
TEST_F(ScreensScrollTest, TheLockHoldsOnlyForTheLockedEntryPoint) {
    ScreensScroll& strip = Ready();
    // Leaves the main screen before locking it, as the lock is about entering that screen.
    strip.MoveToScreen(4, false);
    strip.IsLockMove = true;
    switched.clear();
    strip.MoveToScreen(2);
    strip.SetCurrentScreenIndex(2);
    EXPECT_EQ(lockHits, 2);
    EXPECT_EQ(strip.CurrentScreenIndex(), 4);
    EXPECT_TRUE(switched.empty());
    strip.MoveToScreen(3);  // other screens are not locked
    EXPECT_EQ(strip.CurrentScreenIndex(), 3);
    strip.MoveToScreen(2, true);
    EXPECT_EQ(strip.CurrentScreenIndex(), 2);
    EXPECT_EQ(lockHits, 2);
}

// The clamp comes before anything is reported or drawn. Asking for 9 from screen 2 gives the
// events {2, 4} and draws 2 and 4, so listeners never see an index without a screen.
TEST_F(ScreensScrollTest, AnIndexOutsideTheStripIsClampedForEverything) {
    ScreensScroll& strip = Ready();
    const struct {
        int asked, shown;
    } cases[] = {{-3, 0}, {9, 4}, {5, 4}, {-1, 0}};
    for (const auto& c : cases) {
        // Each row starts at rest on screen 2, and both lists are emptied after this move so that
        // it is not counted.
        strip.MoveToScreen(2, false);
        switched.clear();
        animated.clear();
        strip.MoveToScreen(c.asked, true);
        EXPECT_EQ(strip.CurrentScreenIndex(), c.shown) << c.asked;
        EXPECT_EQ(switched, (std::vector<Move>{{2, c.shown}})) << c.asked;
        EXPECT_EQ(animated, (std::vector<Move>{{2, c.shown}})) << c.asked;
        // Drawing lists the screens in rising order, so the pair has to be sorted: from 2 to 0 it
        // reads {0, 2}.
        EXPECT_EQ(Drawing(strip), (std::vector<int>{std::min(2, c.shown), std::max(2, c.shown)})) << c.asked;
        Seconds(0.7f);
        EXPECT_FLOAT_EQ(StripX(strip), strip.GetLayoutPositionForScreen(c.shown).x) << c.asked;
        EXPECT_EQ(Drawing(strip), std::vector<int>{c.shown}) << c.asked;
    }
}

TEST_F(ScreensScrollTest, EachCameraIsOnOnlyOnItsScreen) {
    ScreensScroll& strip = Ready();
    // Indexed by screen; the two end screens have no camera of their own.
    const char* expected[] = {"", "S", "P", "V", ""};
    for (int k = 0; k < kScreens; ++k) {
        strip.MoveToScreen(k, false);
        EXPECT_EQ(Cameras(strip), expected[k]) << k;
    }
    // A strip without cameras moves all the same.
    strip.villageCamera.Reset();
    strip.MoveToScreen(3, false);
    EXPECT_EQ(Cameras(strip), "");
}

// While covered, the strip still moves and keeps its index, but turns nothing on. Uncovering shows
// the screen it has reached by then, 1, and not screen 2, which was current when it was covered.
TEST_F(ScreensScrollTest, UnderAnOverlayEveryMoveKeepsTheScreensAndCamerasOffUntilItCloses) {
    ScreensScroll& strip = Ready();
    strip.SetActiveScreenEnabled(false);
    EXPECT_TRUE(Drawing(strip).empty());
    EXPECT_TRUE(Touchable(strip).empty());
    EXPECT_EQ(Cameras(strip), "");
    strip.MoveToScreen(3);  // the campaign's exchange window, say, sends the strip on
    EXPECT_TRUE(Drawing(strip).empty());
    EXPECT_EQ(Cameras(strip), "");
    // Lets the slide run to its end under the cover, since finishing a slide is another moment at
    // which screens are switched.
    Seconds(0.7f);
    strip.MoveToScreen(1, false);
    EXPECT_TRUE(Drawing(strip).empty());
    EXPECT_EQ(Cameras(strip), "");
    strip.SetActiveScreenEnabled(true);
    EXPECT_EQ(Drawing(strip), std::vector<int>{1});
    EXPECT_EQ(Touchable(strip), std::vector<int>{1});
    EXPECT_EQ(Cameras(strip), "S");
}

// From another screen the key takes the locked entry point, so it slides home, or only reports the
// lock when the main screen is closed to entry. It asks to quit only when the main screen is
// current.
TEST_F(ScreensScrollTest, TheBackKeyQuitsFromTheMainScreenAndGoesHomeFromTheOthers) {
    ScreensScroll& strip = Ready();
    strip.gameObject().AddComponent<BackButtonController>()._screensScroll = &strip;
    auto escape = [&] {
        engine::InputFeed::PressKey(engine::KeyCode::Escape);
        Frames(2);
    };
    strip.MoveToScreen(0, false);
    escape();
    EXPECT_EQ(strip.CurrentScreenIndex(), 2);
    EXPECT_TRUE(strip.IsMoving()) << "it slides home";
    EXPECT_FALSE(runtime->quitRequested());
    Seconds(0.7f);

    strip.MoveToScreen(4, false);
    strip.IsLockMove = true;
    escape();
    EXPECT_EQ(strip.CurrentScreenIndex(), 4) << "the locked main screen is not entered";
    EXPECT_EQ(lockHits, 1);
    // Unlocked again and moved home at once, so the strip is at rest on the main screen when the
    // key is pressed for the last time.
    strip.IsLockMove = false;
    strip.MoveToScreen(2, false);
    escape();
    EXPECT_TRUE(runtime->quitRequested());
}

// The offset grows with the strip's movement: the canvas is twice the background's width, so it is
// 0.8 × (2 − 1) × movement, which gives 1.6 on screen 2 and 3.2 on screen 4.
TEST_F(ScreensScrollTest, TheBackgroundScrollsWithTheStripByItsModifier) {
    ScreensScroll& strip = MakeStrip();
    engine::GameObject& back = engine::UI::CreateUIObject("Background", &canvas->transform());
    auto& rect = engine::UI::Rect(back);
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({540.0f, 0.0f});  // half the canvas: the offset doubles
    auto& image = back.AddComponent<engine::Image>();
    // A material of its own, so the offset written by the strip can be read back from this image
    // and affects nothing else.
    image.material = std::make_shared<engine::Material>("Back");
    strip.background = &rect;
    Frames(2);
    // m = 2: 0.8 × (2 − 1) × 2.
    EXPECT_NEAR(image.material->mainTextureOffset.x, 1.6f, 1e-4f);
    strip.MoveToScreen(4, false);
    Frames();
    EXPECT_NEAR(image.material->mainTextureOffset.x, 3.2f, 1e-4f);
    EXPECT_FLOAT_EQ(image.material->mainTextureOffset.y, 0.0f);
}

// Without an executor the strip must do without one and not create it. With one in the scene, it
// enters itself in the slot.
TEST_F(ScreensScrollTest, TheTutorialSlotIsFilledOnlyWhenTheSceneHasAnExecutor) {
    {
        ScreensScroll& strip = MakeStrip();
        Frames();
        EXPECT_FALSE(TutorialExecutor::InstanceExists()) << "the strip makes no executor";
        // The first strip is removed at once, so the executor below can only be given the second.
        engine::DestroyImmediate(strip.gameObject());
    }
    TutorialExecutor& executor = engine::GameObject::Create("Tutorial").AddComponent<TutorialExecutor>();
    ScreensScroll& strip = MakeStrip();
    Frames();
    EXPECT_EQ(executor.ScreensScroll.Get(), &strip);
}

}  // namespace
}  // namespace atoll_test
