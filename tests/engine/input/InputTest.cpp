// Input state frame by frame: touch phases, key and button edges, the mouse standing in for
// fingers, and the emulated pinch and pan.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "tests/engine/core/RuntimeFixture.h"

using engine::Input;
using engine::InputFeed;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

namespace atoll_test {
namespace {

class InputTest : public RuntimeFixture {
protected:
    // "id:phase" for every touch of this frame, e.g. "0:B 1:M".
    static std::string Touches() {
        std::string out;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const engine::Touch t = Input::GetTouch(i);
            // Indexed by the phase value: began, moved, stationary, ended, cancelled. The order
            // must match TouchPhase.
            static const char* names[] = {"B", "M", "S", "E", "C"};
            out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)];
        }
        return out;
    }
    // Distance between the first two touches by index. It means something only while two are down,
    // so the tests check the touch string before calling it.
    static float Spread() { return (Input::GetTouch(0).position - Input::GetTouch(1).position).magnitude(); }
};

TEST_F(InputTest, TouchPhasesFollowTheFramesAndAnEndedTouchStaysForItsFrame) {
    // The last argument is the number of moving frames: a drag of 3 shows one begin, three moves
    // and one end, then an empty frame.
    InputFeed::Drag(3, {100, 100}, {130, 100}, 3);
    const char* frames[] = {"3:B", "3:M", "3:M", "3:M", "3:E", ""};
    for (const char* expected : frames) {
        Frames(1);
        EXPECT_EQ(Touches(), expected);
    }
    // A finger that rests is stationary; a second finger joins behind the first.
    InputFeed::TouchBegin(0, {10, 10});
    // The trailing number puts the event that many frames later. Finger 1 begins in the second
    // frame, moves in the third, and finger 0 is cancelled in the fourth.
    InputFeed::TouchBegin(1, {50, 10}, 1);
    InputFeed::TouchMove(1, {60, 10}, 2);
    InputFeed::TouchCancel(0, 3);
    const char* two[] = {"0:B", "0:S 1:B", "0:S 1:M", "0:C 1:S", "1:S"};
    for (const char* expected : two) {
        Frames(1);
        EXPECT_EQ(Touches(), expected);
    }
    // GetTouch takes a position in the list, not a finger id. With finger 0 gone, index 0 is
    // finger 1, which is resting and so has no delta.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());
}

TEST_F(InputTest, DeltasSumTheMovesOfAFrame) {
    InputFeed::TouchBegin(0, {0, 0});
    InputFeed::TouchMove(0, {5, 0}, 1);
    // Both moves fall in the second frame: (5, 0) and then (3, 4) more add up to a delta of (8,
    // 4).
    InputFeed::TouchMove(0, {8, 4}, 1);
    Frames(2);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 4));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(8, 4));
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range reads as an empty touch
}

TEST_F(InputTest, QuickTapsNearEachOtherCountUp) {
    InputFeed::Tap(0, {200, 200});
    // Lets the first tap press and lift, so the next one is a new touch. It lands 5 pixels away
    // and still counts as the second tap.
    Frames(2);
    InputFeed::Tap(0, {205, 200});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    // Thirty frames at 60 a second are half a second. The next tap lands on the same spot, so it
    // is the pause that starts the count again at 1.
    Frames(30);
    InputFeed::Tap(0, {205, 200});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, KeysAndButtonsReportTheirEdgesForOneFrame) {
    // Held for two frames: down edge in the first, plain hold in the second, up edge in the third,
    // nothing in the fourth.
    InputFeed::PressKey(KeyCode::Space, 2);
    InputFeed::MouseButton(1, true);
    struct Frame {
        bool held, down, up;
    };
    const Frame keyFrames[] = {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    for (const Frame& f : keyFrames) {
        Frames(1);
        EXPECT_EQ(Input::GetKey(KeyCode::Space), f.held);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), f.down);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), f.up);
        // Another key must stay untouched by the events of Space.
        EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    }
    EXPECT_TRUE(Input::GetMouseButton(1));
    // Space was released by now, so it is the held mouse button that makes anyKey true.
    EXPECT_TRUE(Input::anyKey());
    InputFeed::MouseButton(1, false);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::anyKey());
    // A repeated key-down while held is no new edge.
    InputFeed::KeyDown(KeyCode::A);
    Frames(1);
    InputFeed::KeyDown(KeyCode::A);
    Frames(1);
    // The first key-down had its edge one frame earlier; the repeat leaves the key held without a
    // second edge.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

TEST_F(InputTest, APressAndItsReleaseInOneFrameAreSeenInTwo) {
    // Everything queued for one frame: press, release, and a second press and release.
    struct Case {
        const char* name;
        bool mouseAsTouch;
        // Queues its events with no frame in between, so spreading them over frames is left to the
        // input system.
        std::function<void()> feed;
        std::vector<std::string> frames;  // what each frame shows
    };
    auto key = [](bool down) { down ? InputFeed::KeyDown(KeyCode::Space) : InputFeed::KeyUp(KeyCode::Space); };
    auto keyState = [] {
        // The two edges are joined into one string, so a frame reporting both would read "downup"
        // and match no expected entry.
        return std::string(Input::GetKeyDown(KeyCode::Space) ? "down" : "") + (Input::GetKeyUp(KeyCode::Space) ? "up" : "");
    };
    auto mouseState = [] {
        return std::string(Input::GetMouseButtonDown(0) ? "down" : "") + (Input::GetMouseButtonUp(0) ? "up" : "");
    };
    const Case cases[] = {
        {"finger", true, [] {
             // The first release is put off to the second frame, where the same finger's next
             // press joins it. That frame lists finger 2 twice, ended and begun, and the last
             // release moves to the third.
             InputFeed::TouchBegin(2, {10, 10});
             InputFeed::TouchEnd(2, {10, 10});
             InputFeed::TouchBegin(2, {12, 10});
             InputFeed::TouchEnd(2, {12, 10});
         }, {"2:B", "2:E 2:B", "2:E", ""}},
        {"mouse as finger 0", true, [] {
             InputFeed::MouseMove({40, 40});
             InputFeed::MouseButton(0, true);
             InputFeed::MouseButton(0, false);
         }, {"0:B", "0:E", ""}},
        {"right-button pan", true, [] {
             // The right button stands for two fingers, so both begin in one frame and both end in
             // the next.
             InputFeed::MouseButton(1, true);
             InputFeed::MouseButton(1, false);
         }, {"0:B 1:B", "0:E 1:E", ""}},
        {"finger cancelled", true, [] {
             // A cancel is put off like a release, so the begin phase gets its own frame.
             InputFeed::TouchBegin(4, {10, 10});
             InputFeed::TouchCancel(4);
         }, {"4:B", "4:C", ""}},
    };
    // The cases share one runtime. Each ends on an empty frame, which also shows that no finger is
    // carried into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::SetMouseAsTouch(c.mouseAsTouch);
        c.feed();
        for (const std::string& expected : c.frames) {
            Frames(1);
            EXPECT_EQ(Touches(), expected);
        }
    }
    // Buttons and keys: the down edge in one frame, the up edge in the next; the key, queued
    // after the button's release, keeps its place behind it.
    Input::SetMouseAsTouch(false);
    InputFeed::MouseButton(0, true);
    InputFeed::MouseButton(0, false);
    key(true);
    key(false);
    // Frame 1 takes the button press and stops at its release. Frame 2 takes that release and the
    // key press behind it, and frame 3 the key release. The key waits a frame although nothing
    // about the key itself requires it.
    const char* edges[][2] = {{"down", ""}, {"up", "down"}, {"", "up"}, {"", ""}};
    for (const auto& e : edges) {
        Frames(1);
        EXPECT_EQ(mouseState(), e[0]);
        EXPECT_EQ(keyState(), e[1]);
    }
}

TEST_F(InputTest, TheLeftButtonIsFingerZeroUnlessEmulationIsOff) {
    InputFeed::MouseMove({300, 200});
    InputFeed::MouseButton(0, true);
    Frames(1);
    EXPECT_EQ(Touches(), "0:B");
    // Emulation adds a touch and takes nothing away: the button reports its own edge in the same
    // frame.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    InputFeed::MouseMove({320, 200});
    Frames(1);
    EXPECT_EQ(Touches(), "0:M");
    // The emulated finger follows the cursor, so moving from x 300 to 320 gives a delta of 20.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(320, 200, 0));
    InputFeed::MouseButton(0, false);
    Frames(1);
    EXPECT_EQ(Touches(), "0:E");

    Input::SetMouseAsTouch(false);
    InputFeed::MouseButton(0, true);
    Frames(1);
    // With emulation off the press makes no touch, while the button itself still reads as held.
    EXPECT_EQ(Touches(), "");
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, TheWheelPinchesTwoFingersAboutTheCursor) {
    InputFeed::MouseMove({400, 300});
    InputFeed::Wheel(1.0f);
    Frames(1);
    ASSERT_EQ(Touches(), "0:B 1:B");
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1));
    // In the frame of the wheel turn the fingers only land. The spread is kept because the
    // movement shows one frame later.
    const float landed = Spread();
    // The midpoint of the two fingers is the cursor, so a zoom driven by them stays centred there.
    EXPECT_EQ((Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f, Vector2(400, 300));
    Frames(1);
    EXPECT_EQ(Touches(), "0:M 1:M");
    const float apart = Spread();
    EXPECT_GT(apart, landed);
    // Turning the other way brings the same two fingers closer; they move on instead of lifting
    // and landing again.
    InputFeed::Wheel(-3.0f);
    Frames(1);
    EXPECT_EQ(Touches(), "0:M 1:M");
    EXPECT_LT(Spread(), apart);
    // Quiet for a while, the fingers lift.
    Frames(engine::Input::system().pinchIdleFrames);
    EXPECT_EQ(Touches(), "0:E 1:E");
    Frames(1);
    EXPECT_EQ(Touches(), "");
}

TEST_F(InputTest, RightDragAndControlDragMoveTwoFingersTogether) {
    for (bool control : {false, true}) {
        SCOPED_TRACE(control ? "ctrl + left" : "right");
        // Control goes down ahead of the button in the same frame, so the left press is taken as a
        // two-finger drag and not as finger 0 alone.
        if (control) InputFeed::KeyDown(KeyCode::LeftControl);
        InputFeed::MouseMove({500, 400});
        InputFeed::MouseButton(control ? 0 : 1, true);
        Frames(1);
        ASSERT_EQ(Touches(), "0:B 1:B");
        const float spread = Spread();
        InputFeed::MouseMove({520, 410});
        Frames(1);
        EXPECT_EQ(Touches(), "0:M 1:M");
        // Both fingers take the cursor's full movement, (500, 400) to (520, 410), so their
        // distance stays the same and the gesture reads as a pan without a pinch.
        EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 10));
        EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(20, 10));
        EXPECT_FLOAT_EQ(Spread(), spread);
        InputFeed::MouseButton(control ? 0 : 1, false);
        if (control) InputFeed::KeyUp(KeyCode::LeftControl);
        Frames(1);
        EXPECT_EQ(Touches(), "0:E 1:E");
        // Clears the ended touches, so the second round starts from an empty list and its first
        // frame shows only the two new fingers.
        Frames(1);
    }
}

TEST_F(InputTest, ScreenSizeAndSafeAreaAreSettable) {
    // The threshold before anything in this test has changed the screen.
    EXPECT_EQ(Input::pixelDragThreshold(), 10);
    engine::Screen::SetSize(1080, 1920);
    EXPECT_EQ(engine::Screen::width(), 1080);
    // Without an area of its own the safe area covers the whole screen at the size just set;
    // SetSafeArea then replaces it.
    EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 0, 1080, 1920));
    engine::Screen::SetSafeArea({0, 80, 1080, 1760});
    EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 80, 1080, 1760));
}

}  // namespace
}  // namespace atoll_test
