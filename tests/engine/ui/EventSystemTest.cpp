/*
 * Drives the UI event system with simulated touches and mouse input, then checks which object
 * receives which events and in what order. Objects are boxes placed in pixel coordinates, so the
 * expected hit at a point can be worked out by hand. Presses, moves and releases are separated by
 * Frames() so that they arrive as distinct steps, except where several in one frame are the point
 * of the test. Results are read from a journal shared by recorders or from click counters. Other
 * tests cover raycast order, bubbling to parents, and listeners that change, throw or destroy
 * things while a click is being delivered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputPointerSource.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace atoll_test {
namespace {

// Writes every event it receives as "Name:Event" into a shared journal.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    // The journal is borrowed, not owned. Several recorders can write to the same one, which is
    // what lets a test check the order of events across different objects.
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    // The journal holds only names, so the count is kept here to tell a double click from two
    // single ones.
    void OnPointerClick(PointerEventData& d) override { Note("Click"); lastClickCount = d.clickCount; }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("Init"); }
    void OnBeginDrag(PointerEventData&) override { Note("Begin"); }
    // Only the latest delta is kept; an earlier drag step is overwritten.
    void OnDrag(PointerEventData& d) override { Note("Drag"); lastDelta = d.delta; }
    void OnEndDrag(PointerEventData&) override { Note("End"); }
    void OnDrop(PointerEventData&) override { Note("Drop"); }
    Vector2 lastDelta;
    int lastClickCount = 0;

private:
    void Note(const char* what) { journal_->push_back(name() + ":" + what); }
    std::vector<std::string>* journal_;
};

// Takes clicks only.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    // With no drag interface on the object, a press that wanders past the drag threshold can still
    // end as a click.
    int clicks = 0;
};

class EventSystemTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The base fixture is set up first, and the event system is added to the scene it
        // prepares. Tests then reach it through EventSystem::current().
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        // Fixed at 10 pixels so that the drag tests can choose distances just below and exactly on
        // the limit.
        Input::SetPixelDragThreshold(10);
    }
    std::vector<std::string> journal;
};

// Sorting order decides first; canvases with equal order fall back to the hierarchy, where the
// later root wins, and inside one canvas the later sibling wins.
TEST_F(EventSystemTest, TopmostTargetWinsAcrossCanvasesBySortThenHierarchy) {
    Canvas& low = PixelCanvas("Low", 0);
    Canvas& high = PixelCanvas("High", 5);
    Canvas& sameOrderLater = PixelCanvas("Later", 0);
    GameObject& back = Box("Back", low.transform(), 0, 0, 1080, 1920);                   // full-screen receiver
    GameObject& front = Box("Front", low.transform(), 100, 100, 200, 200);               // later sibling
    GameObject& popup = Box("Popup", high.transform(), 150, 150, 100, 100);
    GameObject& middle = Box("Middle", sameOrderLater.transform(), 120, 120, 10, 10);   // same order, later root
    front.GetComponent<Image>()->SetColor(Color::clear());  // transparent still catches touches

    EventSystem& es = *EventSystem::current();
    EXPECT_EQ(es.RaycastTop({10, 10}).gameObject.Get(), &back);
    EXPECT_EQ(es.RaycastTop({110, 110}).gameObject.Get(), &front);
    // Front covers 100 to 300 on both axes, so it is hit here too, but Middle sits under the later
    // root canvas of the same order and beats it.
    EXPECT_EQ(es.RaycastTop({125, 125}).gameObject.Get(), &middle);
    EXPECT_EQ(es.RaycastTop({160, 160}).gameObject.Get(), &popup);
    std::vector<RaycastResult> all;
    es.RaycastAll({160, 160}, all);
    // Middle ends at 130 and so misses (160, 160). That leaves Popup, Front and Back, listed from
    // the topmost down.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].gameObject.Get(), &front);
    EXPECT_EQ(all[2].gameObject.Get(), &back);

    // Raising the low canvas's order puts it on top; a raycaster switched off takes it out.
    low.SetSortingOrder(10);
    // Low now has order 10 against High's 5, so Front beats Popup although nothing was moved.
    EXPECT_EQ(es.RaycastTop({160, 160}).gameObject.Get(), &front);
    low.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(es.RaycastTop({160, 160}).gameObject.Get(), &popup);
    popup.GetComponent<Image>()->raycastTarget = false;
    // Popup was the last candidate at this point: the low canvas has no active raycaster and
    // Middle does not reach this far.
    EXPECT_FALSE(es.RaycastTop({160, 160}).isValid());
}

// Checks what makes a raycast skip an object and fall to the one behind it: a canvas group that
// does not block, or a mask that cuts the object off at that point.
TEST_F(EventSystemTest, CanvasGroupsAndMasksLetPointersThrough) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& back = Box("Back", canvas.transform(), 0, 0, 1080, 1920);
    GameObject& panel = Box("Panel", canvas.transform(), 0, 0, 500, 500);
    GameObject& inner = Box("Inner", UI::Rect(panel), 10, 10, 100, 100);
    auto& group = panel.AddComponent<CanvasGroup>();
    EventSystem& es = *EventSystem::current();
    EXPECT_EQ(es.RaycastTop({20, 20}).gameObject.Get(), &inner);
    group.blocksRaycasts = false;
    // The group sits on Panel but covers its children as well, so both Panel and Inner are skipped
    // and the ray reaches Back.
    EXPECT_EQ(es.RaycastTop({20, 20}).gameObject.Get(), &back);
    auto& own = inner.AddComponent<CanvasGroup>();
    EXPECT_EQ(es.RaycastTop({20, 20}).gameObject.Get(), &back) << "a child group cannot undo its parent's";
    own.ignoreParentGroups = true;
    // Ignoring parent groups leaves only Inner's own group to decide, and that one still blocks
    // raycasts.
    EXPECT_EQ(es.RaycastTop({20, 20}).gameObject.Get(), &inner);
    group.blocksRaycasts = true;
    // Both groups are switched off so that the mask checks below depend on the mask alone.
    group.SetEnabled(false);
    own.SetEnabled(false);
    // A mask hides whatever pokes out of it.
    GameObject& poking = Box("Poking", UI::Rect(panel), 450, 450, 100, 100);
    // Poking spans 450 to 550 while Panel ends at 500, so this point lies on the part outside its
    // parent. It can be hit there until the mask is added.
    EXPECT_EQ(es.RaycastTop({520, 520}).gameObject.Get(), &poking);
    panel.AddComponent<RectMask2D>();
    EXPECT_EQ(es.RaycastTop({520, 520}).gameObject.Get(), &back);
    // This point is inside both Panel and Poking, so the mask leaves it alone.
    EXPECT_EQ(es.RaycastTop({460, 460}).gameObject.Get(), &poking);
}

// The threshold is inclusive: moving 9.9 pixels is still a click, while exactly 10 starts a drag
// and cancels the click. The pointer stays over the same object throughout, so leaving it cannot
// be the cause.
TEST_F(EventSystemTest, ClickVersusDragAtTheThreshold) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& target = Box("T", canvas.transform(), 0, 0, 500, 500);
    auto& rec = target.AddComponent<Recorder>(&journal);
    struct Case {
        float move;
        bool clicks;
    };
    for (const Case& c : {Case{9.9f, true}, Case{10.0f, false}}) {
        // The recorder is reused by both cases, so events of the first must not leak into the
        // second.
        journal.clear();
        Press(0, {100, 100});
        Frames();
        MoveTo(0, {100 + c.move, 100});
        Frames();
        Release(0);
        Frames();
        const bool clicked = std::find(journal.begin(), journal.end(), "T:Click") != journal.end();
        EXPECT_EQ(clicked, c.clicks) << c.move;
        if (c.clicks) {
            EXPECT_EQ(journal, (std::vector<std::string>{"T:Enter", "T:Down", "T:Init", "T:Up", "T:Click", "T:Exit"}));
        } else {
            // The object is its own drop target here, because it takes drops and lies under the
            // pointer at release. Up comes before Drop, and Drop before End.
            EXPECT_EQ(journal, (std::vector<std::string>{"T:Enter", "T:Down", "T:Init", "T:Begin", "T:Drag", "T:Up",
                                                         "T:Drop", "T:End", "T:Exit"}));
            // The whole move happened in one frame, so the single drag step carries all 10 pixels,
            // including those used up in reaching the threshold.
            EXPECT_EQ(rec.lastDelta, Vector2(c.move, 0));
        }
    }
}

// A press and its release can both arrive before the next frame. The click must be neither lost
// nor doubled, whichever kind of pointer delivers it.
TEST_F(EventSystemTest, APressAndReleaseWithinOneFrameStillClick) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& go = Box("Quick", canvas.transform(), 0, 0, 300, 100);
    int clicks = 0;
    go.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    struct Case {
        const char* name;
        bool mouseAsTouch;
        std::function<void()> feed;
    };
    const Case cases[] = {
        {"finger", true, [] {
             InputFeed::TouchBegin(3, {20, 20});
             InputFeed::TouchEnd(3, {20, 20});
         }},
        {"mouse as a finger", true, [] {
             InputFeed::MouseMove({20, 20});
             InputFeed::MouseButton(0, true);
             InputFeed::MouseButton(0, false);
         }},
        {"mouse pointer", false, [] {
             InputFeed::MouseMove({20, 20});
             InputFeed::MouseButton(0, true);
             InputFeed::MouseButton(0, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::SetMouseAsTouch(c.mouseAsTouch);
        clicks = 0;
        c.feed();
        // More than one frame is run so that a click spread over several frames, or a second one
        // arriving late, would still be counted.
        Frames(3);
        EXPECT_EQ(clicks, 1);
    }
}

// Drag events keep going to the object that was pressed, while enter, exit and drop follow
// whatever is under the pointer.
TEST_F(EventSystemTest, DragStaysWithThePressedObjectAndReleasingElsewhereIsNoClick) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& card = Box("Card", canvas.transform(), 0, 0, 100, 100);
    GameObject& slot = Box("Slot", canvas.transform(), 500, 0, 100, 100);
    card.AddComponent<Recorder>(&journal);
    slot.AddComponent<Recorder>(&journal);
    Press(0, {50, 50});
    Frames();
    // The first step leaves Card and passes the threshold, giving Exit, Begin and Drag. The second
    // is over empty canvas and gives only Drag. The third reaches Slot, whose Enter comes before
    // Card's Drag.
    for (float x : {200.0f, 400.0f, 550.0f}) {
        MoveTo(0, {x, 50});
        Frames();
    }
    Release(0);
    Frames();
    // Card gets Up although the release is over Slot, and no Click appears for either object.
    EXPECT_EQ(journal, (std::vector<std::string>{"Card:Enter", "Card:Down", "Card:Init", "Card:Exit", "Card:Begin",
                                                 "Card:Drag", "Card:Drag", "Slot:Enter", "Card:Drag", "Card:Up",
                                                 "Slot:Drop", "Card:End", "Slot:Exit"}));

    // A press that leaves and comes back without a drag handler still clicks; one released away does not.
    GameObject& plain = Box("Plain", canvas.transform(), 0, 500, 100, 100);
    auto& clicks = plain.AddComponent<ClickOnly>();
    Press(1, {50, 550});
    Frames();
    MoveTo(1, {300, 550});
    Frames();
    MoveTo(1, {50, 560});
    Frames();
    Release(1);
    Frames();
    EXPECT_EQ(clicks.clicks, 1);
    Press(1, {50, 550});
    Frames();
    MoveTo(1, {300, 550});
    Frames();
    Release(1);
    Frames();
    // The count stays at 1 because the second press was released at x = 300, outside Plain, which
    // ends at 100.
    EXPECT_EQ(clicks.clicks, 1);
}

// An event lands on the topmost graphic and climbs until a parent has a matching handler.
// GetEventHandler makes that climb, whereas Execute looks only at the object it is given.
TEST_F(EventSystemTest, HandlersBubbleToTheFirstParentThatTakesTheEvent) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& button = Box("Button", canvas.transform(), 0, 0, 300, 100);
    GameObject& icon = Box("Icon", UI::Rect(button), 10, 10, 50, 50);
    GameObject& label = Box("Label", UI::Rect(icon), 0, 0, 20, 20);
    auto& clicks = button.AddComponent<ClickOnly>();
    // The tap hits Label, which covers 10 to 30 on screen, and passes Icon before Button takes it.
    Tap({15, 15});
    EXPECT_EQ(clicks.clicks, 1);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(&label), &button);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IDragHandler>(&label), nullptr);

    // The tutorial's proxy finds handlers by interface and calls them with its own data.
    PointerEventData forwarded;
    forwarded.position = {1, 2};
    int calls = 0;
    // The callback replaces the default call, so the handler runs only because the callback
    // invokes it. That raises the click count to 2.
    EXPECT_TRUE(ExecuteEvents::Execute<IPointerClickHandler>(&button, forwarded, [&](IPointerClickHandler& h, PointerEventData& d) {
        ++calls;
        h.OnPointerClick(d);
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clicks.clicks, 2);
    // Icon has no click handler of its own, and Execute does not go on to Button, so nothing runs
    // and the result is false.
    EXPECT_FALSE(ExecuteEvents::Execute<IPointerClickHandler>(&icon, forwarded));
}

// Persistent listeners run before those added in code. A listener added during a click waits for
// the next one, since the set to call is fixed when the click starts.
TEST_F(EventSystemTest, BothListenerSetsAndSnapshotsOnClick) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& go = Box("Accept", canvas.transform(), 0, 0, 300, 100);
    Button& b = go.AddComponent<Button>();
    std::vector<std::string> calls;
    b.onClick.AddPersistentListener([&] { calls.push_back("editor"); });
    EventToken late = 0;
    b.onClick.AddListener([&] {
        calls.push_back("code");
        late = b.onClick.AddListener([&] { calls.push_back("late"); });  // counts from the next click
    });
    Tap({10, 10});
    EXPECT_EQ(calls, (std::vector<std::string>{"editor", "code"}));
    // The token was assigned inside the first click, so removing by it is only meaningful after
    // that tap.
    b.onClick.RemoveListener(late);
    b.onClick.RemoveAllListeners();
    calls.clear();
    Tap({10, 10});
    EXPECT_EQ(calls, (std::vector<std::string>{"editor"})) << "persistent listeners survive RemoveAllListeners";

    calls.clear();
    b.SetInteractable(false);
    Tap({10, 10});
    // Press() obeys the same interactable check as a real tap, so calling it from code does not
    // get round a disabled button.
    b.Press();
    EXPECT_TRUE(calls.empty());
    b.SetInteractable(true);
    auto& group = canvas.gameObject().AddComponent<CanvasGroup>();
    // A group on the canvas turns off the buttons below it, even though the button's own flag is
    // true again.
    group.interactable = false;
    b.Press();
    EXPECT_TRUE(calls.empty());
    group.interactable = true;
    b.Press();
    // Only the persistent listener is left by now, hence one call.
    EXPECT_EQ(calls.size(), 1u);
}

// An exception stops neither the later listeners of the same button nor the other click handlers
// on the object, and it is logged once.
TEST_F(EventSystemTest, AThrowingClickHandlerIsLoggedAndTheRestStillRun) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& go = Box("Buy", canvas.transform(), 0, 0, 300, 100);
    Button& b = go.AddComponent<Button>();
    auto& second = go.AddComponent<ClickOnly>();
    int after = 0;
    b.onClick.AddListener([] { throw std::runtime_error("shop closed"); });
    b.onClick.AddListener([&] { ++after; });
    Tap({10, 10});
    EXPECT_EQ(after, 1);
    EXPECT_EQ(second.clicks, 1);
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
}

// A click handler changes the very things being walked: it turns the event system off and destroys
// another handler on the same object, with a second finger still waiting to be released in that
// frame.
TEST_F(EventSystemTest, AClickHandlerMaySwitchTheEventSystemOffOrDestroyOtherHandlers) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& go = Box("Block", canvas.transform(), 0, 0, 300, 100);
    Button& b = go.AddComponent<Button>();
    auto& other = go.AddComponent<ClickOnly>();
    b.onClick.AddListener([&] {
        EventSystem::current()->SetEnabled(false);
        DestroyImmediate(other);
    });
    Press(0, {10, 10});
    Press(1, {20, 20});
    Frames();
    Release(0);
    Release(1);
    Frames();
    EXPECT_FALSE(EventSystem::current()->enabled());
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    EventSystem::current()->SetEnabled(true);
    int clicks = 0;
    // The old listener must go before the next tap, or it would switch the system off again and
    // use the component it already destroyed.
    b.onClick.RemoveAllListeners();
    b.onClick.AddListener([&] { ++clicks; });
    Tap({10, 10});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, GlobalSwitchHoverAndDoubleClicks) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& go = Box("T", canvas.transform(), 0, 0, 300, 100);
    auto& rec = go.AddComponent<Recorder>(&journal);
    EventSystem& es = *EventSystem::current();
    es.SetEnabled(false);
    ASSERT_EQ(EventSystem::current(), &es) << "stays current while disabled";
    Tap({10, 10});
    EXPECT_TRUE(journal.empty());
    es.SetEnabled(true);
    Tap({10, 10});
    Tap({10, 10});
    // Two taps at the same spot in quick succession count as one double click, so the second click
    // reports 2.
    EXPECT_EQ(rec.lastClickCount, 2);

    // The mouse hovers without a press; touches are over objects only while down.
    journal.clear();
    // Cleared first because the taps above also wrote events. The hover must add Enter alone,
    // without Down or Click.
    Hover({20, 20});
    Frames();
    EXPECT_TRUE(es.IsPointerOverGameObject(InputPointerSource::kMouse));
    EXPECT_EQ(journal, (std::vector<std::string>{"T:Enter"}));
    Hover({800, 800});
    Frames();
    EXPECT_FALSE(es.IsPointerOverGameObject());
    EXPECT_EQ(journal.back(), "T:Exit");
}

}  // namespace
}  // namespace atoll_test
