/*
 * Drives a receiver on a full-screen surface with synthetic touches and checks what it passes on
 * to a village component and to its own listeners. The fake village, the touch events and the
 * listeners all write into one journal, so a test can compare the order of calls as well as their
 * number. Clicks depend on the touch position and the input lock, drags on the position alone, and
 * the held-touch events on neither. The fake menus decide whether the second held-touch event
 * fires.
 */
#include "foundation/input/KostilReceiver.h"

#include <gtest/gtest.h>

#include "foundation/input/IMenuSwitchboard.h"
#include "tests/foundation/input/ReceiverFixture.h"

namespace {

using engine::PointerEventData;
using engine::Vector2;
using Quenth::KostilReceiver;

// The open flag is the whole state: a test sets it directly, and the receiver sees it through
// AllIsInactive.
class FakeMenus : public engine::Component, public Quenth::IMenuSwitchboard {
public:
    bool AllIsInactive() const override { return !menuOpen; }
    void CloseMenu() override { menuOpen = false; }
    void SetActiveExchangeResourceMenu(bool) override {}
    bool menuOpen = false;
};

// Stands in for the village controller: writes what reaches it into the journal.
class FakeVillage : public engine::Component,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    void OnPointerClick(PointerEventData&) override { journal->push_back("village click"); }
    void OnBeginDrag(PointerEventData&) override { journal->push_back("village begin"); }
    void OnDrag(PointerEventData&) override { journal->push_back("village drag"); }
    void OnEndDrag(PointerEventData&) override { journal->push_back("village end"); }
    std::vector<std::string>* journal = nullptr;
};

// The village area is the band y in [400, 1400); touches below and above it are outside.
class KostilReceiverTest : public atoll_test::ReceiverFixture {
protected:
    void SetUp() override {
        ReceiverFixture::SetUp();
        menus = &engine::GameObject::Create("Menus").AddComponent<FakeMenus>();
        // No graphic: the area is only a rectangle, the surface takes the touches.
        village = &Box("Village", canvas->transform(), 0, 400, 1080, 1000, false).AddComponent<FakeVillage>();
        village->journal = &journal;
        // The surface covers the whole canvas, so touches outside the village band still reach the
        // receiver and it has to reject them itself.
        receiver = &Surface().AddComponent<KostilReceiver>();
        // Both links are plain component references, which is why the fakes derive from
        // engine::Component besides their interfaces.
        receiver->_uIVillageManager = engine::Ref<engine::Component>(*menus);
        receiver->villageController = engine::Ref<engine::Component>(*village);
        receiver->onTouch.AddPersistentListener([this] { journal.push_back("touch"); });
        receiver->onTouchWhenInactive.AddPersistentListener([this] { journal.push_back("touch inactive"); });
        receiver->AddPointerClickListener(Note("click"));
        receiver->AddBeginDragListener(Note("begin"));
        receiver->AddDragListener(Note("drag"));
        receiver->AddEndDragListener(Note("end"));
    }
    // At y = 900 the point lies in the band from 400 to 1400; at y = 200 the other one lies below
    // it.
    static constexpr Vector2 kInside{500, 900};
    static constexpr Vector2 kOutside{500, 200};
    FakeMenus* menus = nullptr;
    FakeVillage* village = nullptr;
    KostilReceiver* receiver = nullptr;
};

TEST_F(KostilReceiverTest, ClicksGoOnOnlyInsideTheVillageAndUnlocked) {
    struct Case {
        const char* name;
        Vector2 at;
        bool locked;
        bool menuOpen;
        bool forwarded;
    };
    const Case cases[] = {
        {"inside", kInside, false, false, true},
        {"inside with a menu open", kInside, false, true, true},
        {"outside", kOutside, false, false, false},
        {"inside but locked", kInside, true, false, false},
    };
    for (const Case& c : cases) {
        journal.clear();
        receiver->SetLockInput(c.locked);
        menus->menuOpen = c.menuOpen;
        Tap(c.at);
        // A forwarded click reaches the village first and the receiver's own listeners second.
        const std::vector<std::string> clicks = c.forwarded ? std::vector<std::string>{"village click", "click"}
                                                            : std::vector<std::string>{};
        std::vector<std::string> seen;
        // Keeps the click entries and leaves out "touch", which is counted separately below.
        for (const auto& j : journal)
            if (j.find("click") != std::string::npos) seen.push_back(j);
        EXPECT_EQ(seen, clicks) << c.name;
        // The held-touch event comes once per tap in all four cases, so neither the area nor the
        // lock holds it back.
        EXPECT_EQ(Count("touch"), 1) << c.name;
    }
}

TEST_F(KostilReceiverTest, TouchWhenInactiveWaitsForEveryMenuToClose) {
    menus->menuOpen = true;
    Press(0, kOutside);
    Frames(3);
    // One event per frame while the finger is down: three frames give three, though the press is
    // outside the village and a menu is open.
    EXPECT_EQ(Count("touch"), 3);
    EXPECT_EQ(Count("touch inactive"), 0);
    menus->menuOpen = false;
    Frames(2);
    // Counting starts with the frames after the menu closes; the three earlier frames are not made
    // up for.
    EXPECT_EQ(Count("touch inactive"), 2);
    Release(0);
    Frames(2);
    // Three frames plus two before the release; the two frames after it add nothing.
    EXPECT_EQ(Count("touch"), 5);
}

TEST_F(KostilReceiverTest, DragsAreTestedEventByEventButABegunDragAlwaysEnds) {
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // press, then one move a frame; released at the last point
        std::vector<std::string> expected;
    };
    // The first move exceeds the 10 px threshold, so it yields both a begin and a drag, and the
    // second move yields another drag. In the second case the move to y = 300 is dropped, but the
    // end still arrives because the begin was passed on. In the third the begin at y = 250 is
    // dropped, yet the drag at y = 900 goes through and is followed by an end.
    const Case cases[] = {
        {"inside throughout", {kInside, {500, 950}, {500, 1000}},
         {"village begin", "begin", "village drag", "drag", "village drag", "drag", "village end", "end"}},
        {"begun inside, left the area",
         {kInside, {500, 950}, {500, 300}},
         {"village begin", "begin", "village drag", "drag", "village end", "end"}},
        {"begun outside, came in",
         {kOutside, {500, 250}, {500, 900}},
         {"village drag", "drag", "village end", "end"}},
        {"outside throughout", {kOutside, {500, 250}, {500, 300}}, {}},
    };
    for (const Case& c : cases) {
        // The expected list is the same for both values: the lock stops clicks, not drags.
        for (bool locked : {false, true}) {
            receiver->SetLockInput(locked);
            Press(0, c.path.front());
            Frames();
            // Cleared after the press frame, so the journal holds just what the moves and the
            // release cause.
            journal.clear();
            // Starts at 1 because point 0 was the press.
            for (std::size_t i = 1; i < c.path.size(); ++i) {
                MoveTo(0, c.path[i]);
                Frames();
            }
            Release(0);
            Frames();
            // Held-touch entries appear once a frame between the drag entries and would break the
            // comparison.
            std::vector<std::string> drags;
            for (const auto& j : journal)
                if (j.find("touch") == std::string::npos) drags.push_back(j);
            EXPECT_EQ(drags, c.expected) << c.name << (locked ? " (locked)" : "");
        }
    }
}

TEST_F(KostilReceiverTest, MissingLinksAreReportedAndNothingIsForwarded) {
    receiver->villageController = {};
    receiver->_uIVillageManager = {};
    // Removed at once, so the linked receiver cannot answer the tap meant for the bare one.
    engine::DestroyImmediate(*receiver);
    auto& bare = Surface().AddComponent<KostilReceiver>();
    bare.AddPointerClickListener(Note("click"));
    Tap(kInside);
    // Two errors for the two links that were never set.
    EXPECT_EQ(CountLogs(engine::LogType::Error), 2);
    // The tap is inside the village band, so an empty journal comes from the missing links and not
    // from the area test; even the receiver's own click listener stays silent.
    EXPECT_TRUE(journal.empty());
}

}  // namespace
