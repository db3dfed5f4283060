/*
 * Puts a touch receiver on a full-screen surface and checks which pointer events it passes to its
 * listeners, and in what order. A second click handler on the same object counts what the event
 * system delivers, which separates a click the receiver dropped from one that never came. The
 * later tests cover the lookup of the scene's receiver, which prefers the touch receiver to the
 * village one, and a small component that relays drags.
 */
#include "foundation/input/TouchReceiver.h"

#include <gtest/gtest.h>

#include "foundation/input/DragReceiver.h"
#include "foundation/input/KostilReceiver.h"
#include "foundation/input/SceneReceiver.h"
#include "tests/foundation/input/ReceiverFixture.h"

namespace {

using engine::PointerEventData;
using engine::Vector2;
using Quenth::TouchReceiver;

// Sees every click the event system delivers to the surface, before any rule of the receiver.
class RawClicks : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

class TouchReceiverTest : public atoll_test::ReceiverFixture {
protected:
    void SetUp() override {
        ReceiverFixture::SetUp();
        engine::GameObject& surface = Surface();
        raw = &surface.AddComponent<RawClicks>();
        receiver = &surface.AddComponent<TouchReceiver>();
        receiver->onTouch.AddPersistentListener([this] { journal.push_back("touch"); });
        receiver->onClick.AddPersistentListener(Note("onClick"));
        receiver->AddPointerClickListener(Note("click"));
        receiver->AddPointerDownListener([this](PointerEventData&) {
            // Records the flag as it stands during the callback, which shows that the receiver
            // sets it before it calls its listeners.
            journal.push_back(receiver->pointerDown() ? "down(flag set)" : "down(flag clear)");
        });
        receiver->AddPointerUpListener(Note("up"));
        receiver->AddBeginDragListener(Note("begin"));
        receiver->AddDragListener(Note("drag"));
        receiver->AddEndDragListener(Note("end"));
    }
    RawClicks* raw = nullptr;
    TouchReceiver* receiver = nullptr;
};

TEST_F(TouchReceiverTest, AClickNeedsAReleaseCloserThanTheDragThreshold) {
    struct Case {
        float offset;
        bool click;
    };
    // The limit is strict: 9.9 px is still a click, and exactly 10 px, the fixture's drag
    // threshold, is not.
    const Case cases[] = {{0.0f, true}, {6.0f, true}, {9.9f, true}, {10.0f, false}, {25.0f, false}};
    for (const Case& c : cases) {
        journal.clear();
        raw->clicks = 0;
        // The factors 0.6 and 0.8 form a 3-4-5 triangle, so the release is `offset` pixels away
        // diagonally: 10 gives (6, 8). Testing one axis alone would let such a release pass as a
        // click.
        TapReleasedAt({500, 500}, {500 + c.offset * 0.6f, 500 + c.offset * 0.8f});
        ASSERT_EQ(raw->clicks, 1) << "the event system reports the tap as a click at offset " << c.offset;
        if (c.click) {
            // "touch" comes once, from the frame in which the finger is held; the release frame
            // adds none. The onClick event runs before the added click listeners.
            EXPECT_EQ(journal, (std::vector<std::string>{"down(flag set)", "touch", "up", "onClick", "click"}))
                << "offset " << c.offset;
        } else {
            EXPECT_EQ(journal, (std::vector<std::string>{"down(flag set)", "touch", "up"})) << "offset " << c.offset;
        }
    }
}

TEST_F(TouchReceiverTest, LockInputDropsClicksButPressesDragsAndTouchHeldPass) {
    receiver->SetLockInput(true);
    Tap({300, 300});
    // The event system did deliver the click, so its absence from the journal is the receiver's
    // doing.
    EXPECT_EQ(raw->clicks, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"down(flag set)", "touch", "up"}));

    journal.clear();
    DragGesture({300, 300}, {300, 400});
    // Press frame: down, touch. Move frame: begin, drag, touch. Release frame: up, end. The
    // held-touch event follows the pointer events of its frame, and a gesture that became a drag
    // gives no click.
    EXPECT_EQ(journal, (std::vector<std::string>{"down(flag set)", "touch", "begin", "drag", "touch", "up", "end"}));

    receiver->SetLockInput(false);
    journal.clear();
    Tap({300, 300});
    EXPECT_EQ(Count("onClick"), 1);
    EXPECT_EQ(Count("click"), 1);
}

TEST_F(TouchReceiverTest, TheFirstFingerToLiftStopsTouchHeldUntilTheNextPress) {
    Press(0, {200, 200});
    Press(1, {800, 800});
    Frames(3);
    // Two fingers still give one event per frame, since the receiver keeps a single flag and not
    // one per finger.
    EXPECT_EQ(Count("touch"), 3);

    Release(1);
    Frames(3);
    EXPECT_EQ(Count("touch"), 3) << "finger 0 is still down, but the shared flag is clear";
    EXPECT_FALSE(receiver->pointerDown());

    Press(1, {800, 800});
    Frames(2);
    // The three earlier events plus one for each of the two frames after the new press.
    EXPECT_EQ(Count("touch"), 5);
}

TEST_F(TouchReceiverTest, RemovedListenersAreNotCalled) {
    journal.clear();
    // The token identifies this one listener for the later removal; the "up" listener from SetUp
    // stays in place.
    auto token = receiver->AddPointerUpListener(Note("second up"));
    Tap({100, 100});
    EXPECT_EQ(Count("second up"), 1);
    receiver->RemovePointerUpListener(token);
    Tap({100, 100});
    EXPECT_EQ(Count("second up"), 1);
    // Count compares whole entries, so "second up" is not taken for "up": the two are the two
    // taps.
    EXPECT_EQ(Count("up"), 2);
}

TEST_F(TouchReceiverTest, TheSceneReceiverIsTheTouchReceiverBeforeTheVillageOne) {
    engine::GameObject& village = Box("VillageSurface", canvas->transform(), 0, 0, 10, 10);
    auto& kostil = village.AddComponent<Quenth::KostilReceiver>();
    // Find returns the interface pointer, so the receiver is cast to the same base before the
    // addresses are compared.
    EXPECT_EQ(Quenth::SceneReceiver::Find(), static_cast<BQInterfaces::IInputHandler*>(receiver));
    EXPECT_TRUE(Quenth::SceneReceiver::SetLockInput(true));
    EXPECT_TRUE(receiver->LockInput());
    // The lock goes to the receiver that was found and not to both.
    EXPECT_FALSE(kostil.LockInput());

    // Destroyed at once, so the next lookup already falls back to the village receiver. `receiver`
    // must not be used after this.
    engine::DestroyImmediate(receiver->gameObject());
    EXPECT_EQ(Quenth::SceneReceiver::Find(), static_cast<BQInterfaces::IInputHandler*>(&kostil));
    EXPECT_TRUE(Quenth::SceneReceiver::SetLockInput(true));
    EXPECT_TRUE(kostil.LockInput());
}

class DragReceiverTest : public atoll_test::ReceiverFixture {};

TEST_F(DragReceiverTest, RelaysTheThreeDragEvents) {
    auto& relay = Box("Strip", canvas->transform(), 0, 0, 1080, 500).AddComponent<DragReceiver>();
    relay.onDrag.AddPersistentListener([this] { journal.push_back("onDrag"); });
    relay.OnDrag1.Add(Note("drag"));
    relay.OnDragBegin.Add(Note("begin"));
    relay.OnDragEnd.Add(Note("end"));
    Press(0, {100, 100});
    Frames();
    MoveTo(0, {200, 100});
    Frames();
    MoveTo(0, {300, 100});
    Frames();
    Release(0);
    Frames();
    // The first move passes the threshold and gives a begin and a drag, the second just a drag.
    // For each drag the parameterless event fires before the one that carries the pointer data.
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "onDrag", "drag", "onDrag", "drag", "end"}));
}

}  // namespace
