/*
 * Drives the pointing hand, the bobbing arrow and the typed dialog bubbles through direct calls,
 * without a lesson. Most tests turn a known number of frames at 60 a second and compare the state
 * with a duration worked out by hand. Several change the time scale to tell animations on real
 * time from those on game time. The dialog tests load a small table of terms first and count how
 * often the controller asks to be hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/tutorial/AbstractIdFiller.h"
#include "services/localisation/Localisation.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/highlights/AnimatedTH.h"
#include "tutorial/highlights/DialogsController.h"
#include "tutorial/highlights/DragPointer.h"
#include "tutorial/highlights/IdMarker.h"

using engine::Vector2;
using engine::Vector3;
using UI::Highlights::DragPointer;

namespace atoll_test {
namespace {

// Fetches the shared hand after one frame, for the tests that move it and the suites built on top.
class HandFixture : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        Frames(1);
        hand = &DragPointer::Instance();
    }
    // Whole loops the hand completed, measured on real (unscaled) frames.
    int LoopsAfter(float realSeconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, as a product such as 161.99
        // would otherwise lose one. The loop count runs from the start of the current sequence,
        // not from this call, so successive calls add up.
        Frames(static_cast<int>(realSeconds * 60.0f + 0.5f));
        return hand->sequence().CompletedLoops();
    }
    DragPointer* hand = nullptr;
};

class DragPointerTest : public HandFixture {};

TEST_F(DragPointerTest, EachDragLoopsAtItsOwnPace) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*show)(DragPointer&);
        float loop;
    };
    const Case cases[] = {
        {"up to the ships", [](DragPointer& h) { h.ShowDragToUp(std::nullopt); }, 2.8f},
        {"down to the barracks", [](DragPointer& h) { h.ShowDragToDown(std::nullopt); }, 2.3f},
        {"across to turn", [](DragPointer& h) { h.ShowDragToRight(); }, 2.8f},
    };
    for (const Case& c : cases) {
        c.show(*hand);
        EXPECT_TRUE(hand->gameObject().activeSelf()) << c.name;
        EXPECT_NEAR(hand->sequence().Duration(false), c.loop, 1e-4f) << c.name;
        // Just before the end of the loop none is complete, and just after it there is one: for
        // 2.8 s the checks fall at 2.7 and 2.9 s. Each show starts a new sequence, so the count
        // begins again at zero for every row.
        EXPECT_EQ(LoopsAfter(c.loop - 0.1f), 0) << c.name;
        EXPECT_EQ(LoopsAfter(0.2f), 1) << c.name;
    }
    hand->KillAnimation();
    EXPECT_FALSE(hand->gameObject().activeSelf());
    EXPECT_FALSE(hand->Playing());
}

TEST_F(DragPointerTest, TheTurnGestureKeepsItsPaceWhileTheGameIsSlowed) {
    engine::Time::SetTimeScale(0.2f);
    hand->ShowDragToRight();
    EXPECT_EQ(LoopsAfter(2.7f), 0);
    EXPECT_EQ(LoopsAfter(0.2f), 1) << "2.8 s of real time";
    hand->ShowDragToDown(std::nullopt);
    // At a fifth of normal speed, 2.4 s of real time is only 0.48 s of game time, far short of the
    // 2.3 s loop.
    EXPECT_EQ(LoopsAfter(2.4f), 0) << "the shelf drags run on game time";
}

TEST_F(DragPointerTest, AMissingIdIsLoggedAndTheHandRunsFromTheLastStartAndAShowReplacesTheOld) {
    // The drag starts at this marker rect. With an unknown id the rect stays where it was and the
    // hand begins there, so the gesture still plays.
    const Vector3 before = hand->_rectTopToBarracks->position();
    hand->ShowDragToDown("cards.card.Nobody");
    EXPECT_TRUE(Logged(engine::LogType::Error, "[DragPointer] 'cards.card.Nobody' not found"));
    EXPECT_EQ(hand->_rectTopToBarracks->position(), before);
    EXPECT_EQ(hand->transform().position(), before);

    // The card becomes a sibling of the hand, off-centre at a tenth and nine tenths of the parent,
    // so a start left at the old place would not match it.
    engine::GameObject& card = engine::UI::CreateUIObject("Card", &hand->transform().parent()->gameObject().transform());
    engine::UI::Rect(card).SetAnchors({0.1f, 0.9f}, {0.1f, 0.9f});
    card.AddComponent<UI::Highlights::StaticIdFiller>()._id = "cards.card.Pirate";
    card.AddComponent<UI::Highlights::IdMarker>();
    Frames(1);
    // This copies the handle, so the old sequence can still be asked about after the hand has
    // moved on to a new one.
    const auto first = hand->sequence();
    hand->ShowDragToUp("cards.card.Pirate");
    EXPECT_FALSE(first.IsActive()) << "the first sequence is killed";
    EXPECT_TRUE(hand->gameObject().activeSelf()) << "and the hand shows again at once";
    EXPECT_EQ(hand->_rectBottomToShop->position(), card.transform().position());
    EXPECT_EQ(hand->transform().position(), card.transform().position());
}

class AnimatedTHTest : public HandFixture {};

TEST_F(AnimatedTHTest, TheArrowBobsTenUnitsAboveAndASecondStartReplacesIt) {
    auto& building = engine::GameObject::Create("TownHall");
    building.transform().SetPosition(Vector3(5, 0, 5));
    auto& marker = building.AddComponent<Tutorial::AnimatedTH>();
    marker._heightToMove = 2;
    marker._arrowTemplate = engine::Template{"Arrow", [](engine::GameObject&) {}};
    marker.StartAnimation();
    engine::GameObject* first = marker.Arrow();
    ASSERT_TRUE(first);
    // The building stands at height 0, so the arrow starts at 10. Adding the 2 units of travel
    // gives the 12 expected at the top.
    EXPECT_EQ(first->transform().position(), Vector3(5, 10, 5));
    EXPECT_EQ(first->transform().parent(), &building.transform());
    Seconds(0.9f);
    EXPECT_NEAR(marker.Arrow()->transform().position().y, 12.0f, 0.05f) << "at the top after 0.1 + 0.8 s";
    marker.StartAnimation();
    // A Ref turns false once its object is destroyed, which the raw pointer could not tell. It is
    // read a frame later to let the removal take effect, and the child count then shows that only
    // the new arrow is left.
    engine::Ref<engine::GameObject> firstRef(first);
    Frames(1);
    EXPECT_FALSE(firstRef) << "the first arrow is gone";
    EXPECT_EQ(building.transform().childCount(), 1);
    marker.Stop();
    Frames(1);
    EXPECT_EQ(building.transform().childCount(), 0);
}

class DialogsControllerTest : public HandFixture {
protected:
    void SetUp() override {
        HandFixture::SetUp();
        // The first term has exactly 25 characters, which the timing tests rely on. Changing its
        // length changes every duration they expect.
        services::Localisation::LoadFromText(
            "Term,English\n"
            "t.25,Twenty-five characters ok\n"
            "t.lines,one<n>two\n"
            "t.accents,día ü <b>bold</b>\n");
        dialogs = &DialogsController::Instance();
        dialogs->OnHide.Add([this] { ++hidden; });
    }
    void TearDown() override {
        // The terms are shared by the whole process, so they are cleared before the next test can
        // see them.
        services::Localisation::Clear();
        HandFixture::TearDown();
    }
    std::string Shown(DialogPlacement placement) { return dialogs->Placement(placement)->Message->text(); }
    // Reads the bubble's own flag, which stays set even when the layer around it is switched off.
    bool Visible(DialogPlacement placement) { return dialogs->Placement(placement)->Object->activeSelf(); }

    DialogsController* dialogs = nullptr;
    int hidden = 0;
};

TEST_F(DialogsControllerTest, TwentyFiveCharactersTypeOutInOneAndAQuarterSeconds) {
    dialogs->Show(DialogPlacement::BottomLeft, "t.25", false);
    EXPECT_EQ(Shown(DialogPlacement::BottomLeft), "<alpha=#00>Twenty-five characters ok") << "the first frame shows nothing";
    EXPECT_TRUE(dialogs->Current()->IsTweening);
    // 25 characters in 1.25 s make one every 0.05 s, or three frames. After 37 frames 12 are
    // visible, so the mark stands at byte 12; after 74 frames, about 1.23 s, it still types, and
    // after 76, about 1.27 s, it has finished.
    Frames(37);
    const std::string half = Shown(DialogPlacement::BottomLeft);
    EXPECT_EQ(half.find("<alpha=#00>"), 12u) << half;
    Frames(37);
    EXPECT_TRUE(dialogs->Current()->IsTweening);
    Frames(2);
    EXPECT_EQ(Shown(DialogPlacement::BottomLeft), "Twenty-five characters ok");
    EXPECT_FALSE(dialogs->Current()->IsTweening);
}

TEST_F(DialogsControllerTest, TypingRunsOnRealTimeDuringAPause) {
    engine::Time::SetTimeScale(0.0f);
    dialogs->Show(DialogPlacement::Center, "t.25", false);
    Seconds(1.3f);
    EXPECT_EQ(Shown(DialogPlacement::Center), "Twenty-five characters ok");
}

TEST_F(DialogsControllerTest, TheFirstTapCompletesTheTypingAndTheSecondAsksToHide) {
    dialogs->Show(DialogPlacement::TopLeft, "t.25", true);
    // Five frames are less than a tenth of a second, so the typing is still under way when the
    // first tap lands.
    Frames(5);
    engine::InputFeed::Tap(0, Vector2(540, 200));
    // The first tap has to be fully handled before the second is sent, or the two could not be
    // told apart.
    Frames(4);
    EXPECT_EQ(Shown(DialogPlacement::TopLeft), "Twenty-five characters ok");
    EXPECT_EQ(hidden, 0);
    engine::InputFeed::Tap(0, Vector2(540, 200));
    Frames(4);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(Visible(DialogPlacement::TopLeft)) << "its listeners decide";
}

TEST_F(DialogsControllerTest, ABubbleThatCannotBeTappedAwayLetsTapsThrough) {
    engine::Canvas& canvas = engine::UI::CreateCanvas("Scene");
    canvas.GetComponent<engine::CanvasScaler>()->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    engine::GameObject& below = engine::UI::CreateUIObject("Below", &canvas.transform());
    engine::UI::Rect(below).StretchToParent();
    below.AddComponent<engine::Image>();
    int clicks = 0;
    // The button fills the canvas beneath the bubble, so its click count shows whether the tap
    // came through.
    below.AddComponent<engine::Button>().onClick.AddListener([&clicks] { ++clicks; });
    dialogs->Show(DialogPlacement::BottomLeft, "t.25", false);
    Frames(2);
    engine::InputFeed::Tap(0, Vector2(200, 200));
    Frames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hidden, 0);
    EXPECT_FALSE(dialogs->AwaitsTap());
    Seconds(2);
    EXPECT_TRUE(Visible(DialogPlacement::BottomLeft)) << "it stays until hidden";
}

TEST_F(DialogsControllerTest, TextsBreakAtTheMarkShowEmptyAtOnceAndUnknownTermsAsThemselves) {
    dialogs->Show(DialogPlacement::Center, "t.lines", false);
    Seconds(0.5f);
    EXPECT_EQ(Shown(DialogPlacement::Center), "one\ntwo");
    EXPECT_EQ(DialogsController::VisibleLength("one\ntwo"), 7) << "the break is one character of typing";

    dialogs->Show(DialogPlacement::Center, "", false);
    EXPECT_FALSE(dialogs->Current()->IsTweening) << "nothing to type";
    EXPECT_EQ(Shown(DialogPlacement::Center), "");

    dialogs->Show(DialogPlacement::TopTopCenter, "tutorial.unknown", false);
    // The same unknown term is shown twice so that a warning on every lookup would be counted as
    // two.
    dialogs->Show(DialogPlacement::TopTopCenter, "tutorial.unknown", false);
    Seconds(1);
    EXPECT_EQ(Shown(DialogPlacement::TopTopCenter), "tutorial.unknown");
    int warnings = 0;
    // Each comparison yields 0 or 1, so the sum is the number of warnings that mention the term.
    for (const auto& line : log.Of(engine::LogType::Warning)) warnings += line.find("tutorial.unknown") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "one warning per term";
}

TEST_F(DialogsControllerTest, TheHiddenMarkNeverSplitsATagOrACharacter) {
    // The accented letter takes two bytes. The literal is split after it because the following "a"
    // is a hex digit and would be read as part of the escape.
    const std::string text = "d\xc3\xad" "a <b>b</b>";  // "día <b>b</b>"
    // The entry at index n has n visible characters, counting the space but not the tags. With
    // four shown the mark goes behind the opening tag, and with all five shown there is none.
    const std::vector<std::string> expected = {
        "<alpha=#00>d\xc3\xad" "a <b>b</b>", "d<alpha=#00>\xc3\xad" "a <b>b</b>", "d\xc3\xad<alpha=#00>a <b>b</b>",
        "d\xc3\xad" "a<alpha=#00> <b>b</b>", "d\xc3\xad" "a <b><alpha=#00>b</b>", text};
    ASSERT_EQ(DialogsController::VisibleLength(text), 5);
    for (int shown = 0; shown <= 5; ++shown) EXPECT_EQ(DialogsController::WithHiddenFrom(text, shown), expected[static_cast<std::size_t>(shown)]) << shown;
}

TEST_F(DialogsControllerTest, TwoPlacementsStayVisibleAndHideHidesTheLastAndTheLayer) {
    dialogs->Show(DialogPlacement::TopLeft, "t.lines", false);
    dialogs->Show(DialogPlacement::BottomRight, "t.25", false);
    EXPECT_TRUE(Visible(DialogPlacement::TopLeft));
    EXPECT_TRUE(Visible(DialogPlacement::BottomRight));
    dialogs->Hide();
    EXPECT_FALSE(Visible(DialogPlacement::BottomRight));
    EXPECT_TRUE(Visible(DialogPlacement::TopLeft)) << "an older bubble keeps its state";
    EXPECT_FALSE(dialogs->gameObject().activeSelf());
}

}  // namespace
}  // namespace atoll_test
