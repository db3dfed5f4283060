// The level progress track: its ten cards, the bar at the player's level, the scroll to it on
// every opening, level-ups while open, and the home screen it covers.
#include <gtest/gtest.h>

#include "army/ProgressCard.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tests/ui/HomeFixture.h"
#include "ui/ProgressVisualizer.h"
#include "ui/ScrollHelper.h"

namespace atoll_test {
namespace {

// Builds a working track, with real scrolling and layout, so that scroll positions can be worked
// out from the card heights and compared.
class ProgressVisualizerTest : public HomeFixture {
protected:
    // A 600-tall view over ten cards of 300: 2400 to scroll.
    ProgressVisualizer& MakeTrack() {
        // MakeStrip must run first, since it makes the canvas used here, and the pointer is null
        // before that. The track is returned switched off, and activating it is what the tests
        // treat as opening.
        engine::GameObject& go = Box("Track", canvas->transform(), 0, 0, 1080, 1920, false);
        go.SetActive(false);
        engine::GameObject& view = Box("View", engine::UI::Rect(go), 200, 400, 600, 600);
        view.AddComponent<engine::RectMask2D>();
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        scroll.horizontal = false;
        // With inertia off the content does not drift on after a move, so the scroll position
        // depends on the helper alone.
        scroll.inertia = false;
        engine::GameObject& content = engine::UI::CreateUIObject("Content", &view.transform());
        auto& contentRect = engine::UI::Rect(content);
        // Fixed to the top edge with the pivot there too, so the content grows downwards as cards
        // are added and its full width follows the view.
        contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        contentRect.SetPivot({0.5f, 1.0f});
        contentRect.SetSizeDelta({0.0f, 0.0f});
        auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
        // Keeps each card at its preferred 300. Ten of them make the content 3000 tall, which
        // leaves 2400 to scroll in a view of 600.
        layout.childForceExpandHeight = false;
        content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        scroll.content = &contentRect;
        auto& helper = view.AddComponent<UI::Elements::ScrollHelper>();
        helper._scrollRect = &scroll;
        engine::GameObject& bar = Box("Bar", engine::UI::Rect(go), 50, 400, 50, 600);
        auto& track = go.AddComponent<ProgressVisualizer>();
        track._cardHolder = &contentRect;
        track._cardTemplate = engine::Template{"Card", [](engine::GameObject& root) {
                                                   engine::UI::MakeRect(root);
                                                   root.AddComponent<engine::LayoutElement>().SetPreferredHeight(300.0f);
                                                   auto& card = root.AddComponent<ProgressCard>();
                                                   auto& filler = root.AddComponent<UI::Highlights::RuleIdFiller>();
                                                   // The card's level takes the place of {0}, so card 4
                                                   // answers to "progress.card.4".
                                                   filler._rule = "progress.card.{0}";
                                                   card.IdFiller = &filler;
                                                   engine::GameObject& label = engine::UI::CreateUIObject("Level", &root.transform());
                                                   card._level = &label.AddComponent<engine::Text>();
                                               }};
        track._scrollRect = &scroll;
        track._slider = &bar.AddComponent<engine::Slider>();
        track._scrollHelper = &helper;
        return track;
    }
    float Scroll(const ProgressVisualizer& track) const { return track._scrollRect->verticalNormalizedPosition(); }
    // _progressCards is indexed by level although the cards stand in the reverse order on screen.
    // The cast is unchecked and relies on the template above, which puts a ProgressCard on each
    // one.
    ProgressCard& Card(const ProgressVisualizer& track, int level) const {
        return static_cast<ProgressCard&>(*track._progressCards[static_cast<std::size_t>(level)].Get());
    }
};

// The cards exist as soon as the track is activated, with no frame run. Level 0 is the first in
// the list but the last sibling, index 9, and so lies at the bottom.
TEST_F(ProgressVisualizerTest, TenCardsFromTheTopLevelDownEachWithItsLevelAndId) {
    Profile();
    MakeStrip();
    ProgressVisualizer& track = MakeTrack();
    track.gameObject().SetActive(true);
    // Stops here on a wrong count, as the loop below would otherwise index past the end of the
    // list.
    ASSERT_EQ(track._progressCards.size(), 10u);
    for (int level = 0; level < 10; ++level) {
        ProgressCard& card = Card(track, level);
        EXPECT_EQ(card.Level(), level);
        EXPECT_EQ(card._level->text(), std::to_string(level + 1));
        EXPECT_EQ(card.IdFiller->GetId(), "progress.card." + std::to_string(level));
        EXPECT_EQ(card.transform().GetSiblingIndex(), 9 - level) << "level 9 on top";
    }
}

TEST_F(ProgressVisualizerTest, EachOpeningStandsTheBarAtTheLevelAndScrollsToItsCard) {
    Profile();
    MakeStrip();
    ProgressVisualizer& track = MakeTrack();
    const struct {
        int level;
        float bar;
        // 0 is the bottom and 1 the top. The middle of card 4 is 4 × 300 + 150 = 1350 up; less
        // half the view, 1050 of 2400 is 0.4375. Card 0 would need 150 − 300 and card 9 would need
        // 2550, so they stop at 0 and 1.
        float scroll;
    } cases[] = {{0, 0.0f, 0.0f}, {9, 9.0f, 1.0f}, {4, 4.0f, (1350.0f - 300.0f) / 2400.0f}};  // card 4 centred: its middle 1350 up
    // The same track is opened three times. Level 4 comes after level 9 on purpose: the view was
    // left at the top, so standing below the target a few frames later shows that it jumped down
    // before it glided up.
    for (const auto& c : cases) {
        profile->Xp().SetValue(XpOfLevel(c.level));
        track.gameObject().SetActive(true);
        EXPECT_FLOAT_EQ(track._slider->minValue(), 0.0f);
        EXPECT_FLOAT_EQ(track._slider->maxValue(), 9.0f);
        EXPECT_FLOAT_EQ(track._slider->value(), c.bar) << c.level;
        Frames(3);
        // Two frames for the layout, then a jump to the card below and a glide up to this one.
        if (c.level > 0) {
            EXPECT_LT(Scroll(track), c.scroll) << c.level;
        }
        Seconds(0.6f);
        // Allows 0.02 of the 2400, which is 48 units, much less than one card.
        EXPECT_NEAR(Scroll(track), c.scroll, 0.02f) << c.level;
        // Closing it makes the next activation a new opening, which reads the level and scrolls
        // again.
        track.gameObject().SetActive(false);
    }
}

// The scroll belongs to the opening only. A level-up moves the bar within the profile's event,
// before any frame, and leaves the player's view where it is.
TEST_F(ProgressVisualizerTest, ALevelUpWhileOpenMovesTheBarAtOnceAndScrollsNothing) {
    Profile();
    MakeStrip();
    ProgressVisualizer& track = MakeTrack();
    profile->Xp().SetValue(XpOfLevel(2));
    track.gameObject().SetActive(true);
    // Lets the opening scroll finish, so that a later change of position could only come from the
    // level-up.
    Seconds(1.0f);
    const float at = Scroll(track);
    profile->Xp().SetValue(XpOfLevel(3));
    EXPECT_FLOAT_EQ(track._slider->value(), 3.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Scroll(track), at);
    track.gameObject().SetActive(false);
    profile->Xp().SetValue(XpOfLevel(5));
    EXPECT_FLOAT_EQ(track._slider->value(), 3.0f) << "closed, it does not listen";
}

// Opening and closing the track switch the strip's current screen off and on. Screen 3 is used
// because it has a camera, so screens, touches and camera can all be seen to go and come back.
TEST_F(ProgressVisualizerTest, OpeningCoversTheHomeScreenAndClosingGivesItBack) {
    Profile();
    ScreensScroll& strip = MakeStrip();
    ProgressVisualizer& track = MakeTrack();
    Frames();
    strip.MoveToScreen(3, false);
    track.gameObject().SetActive(true);
    EXPECT_TRUE(Drawing(strip).empty());
    EXPECT_TRUE(Touchable(strip).empty());
    EXPECT_EQ(Cameras(strip), "");
    track.gameObject().SetActive(false);
    EXPECT_EQ(Drawing(strip), std::vector<int>{3});
    EXPECT_EQ(Touchable(strip), std::vector<int>{3});
    EXPECT_EQ(Cameras(strip), "V");
}

// The slot is still empty while the track is switched off and holds it after activation, so it is
// filled on waking and not when the component is added.
TEST_F(ProgressVisualizerTest, ItTakesTheTutorialSlotWhenTheSceneHasAnExecutor) {
    Profile();
    TutorialExecutor& executor = engine::GameObject::Create("Tutorial").AddComponent<TutorialExecutor>();
    MakeStrip();
    ProgressVisualizer& track = MakeTrack();
    EXPECT_FALSE(executor.ProgressVisualizer);
    track.gameObject().SetActive(true);
    EXPECT_EQ(executor.ProgressVisualizer.Get(), &track);
}

}  // namespace
}  // namespace atoll_test
