// The bottom bar: button widths, the selector's place, labels, icons and arrows on each move,
// taps through the strip's locked entry, the highlight ids; and the element that avoids a screen.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "tests/ui/HomeFixture.h"
#include "ui/BottomBar.h"
#include "ui/ScreenAvoider.h"

namespace atoll_test {
namespace {

// Builds a bar by hand over a strip of screens. Entry k of bar.buttons belongs to screen k, and
// the tests index both with the same number.
class BottomBarTest : public HomeFixture {
protected:
    BottomBar& MakeBar(ScreensScroll& strip) {
        engine::GameObject& go = Box("BottomBar", canvas->transform(), 0, 0, 1080, 190, false);
        // The bar stays inactive until its strip, canvas, buttons, selector and arrows are all
        // assigned, so that it is never enabled half wired.
        go.SetActive(false);
        // Over the screens, as in the home scene.
        auto& own = go.AddComponent<engine::Canvas>();
        own.overrideSorting = true;
        own.SetSortingOrder(5);
        go.AddComponent<engine::GraphicRaycaster>();
        auto& bar = go.AddComponent<BottomBar>();
        bar.screensScroll = &strip;
        bar.canvas = canvas;
        engine::GameObject& row = Box("Buttons", engine::UI::Rect(go), 0, 0, 1080, 190, false);
        auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
        // Without forced expansion the row does not stretch its buttons, so the preferred widths
        // that the bar sets decide where each button lies.
        layout.childForceExpandWidth = false;
        for (int k = 0; k < kScreens; ++k) {
            engine::GameObject& b = engine::UI::CreateUIObject("Button" + std::to_string(k), &row.transform());
            b.AddComponent<engine::Image>();
            auto& button = b.AddComponent<engine::Button>();
            auto& filler = b.AddComponent<UI::Highlights::RuleIdFiller>();
            // The placeholder takes the button's number: the first button becomes bottombar.0, the
            // last bottombar.4.
            filler._rule = "bottombar.{0}";
            engine::GameObject& icon = Box("Icon", engine::UI::Rect(b), 20, 20, 100, 100);
            engine::GameObject& label = Box("Label", engine::UI::Rect(b), 0, 0, 100, 20);
            auto* rect = &engine::UI::Rect(b);
            // The rect pointer is captured by value because the local variable ends with this pass
            // of the loop. The bar is captured by reference and has to live as long as its buttons
            // can be clicked.
            button.onClick.AddPersistentListener([&bar, rect] { bar.SelectButton(rect); });
            bar.buttons.push_back({rect, &engine::UI::Rect(icon), &b.AddComponent<engine::LayoutElement>(), &label, &filler, {}});
        }
        engine::GameObject& selector = Box("Selector", engine::UI::Rect(go), 0, 0, 100, 190);
        // With a centred pivot, position().x is the middle of the selector, which is what the
        // tests compare with the middle of a button.
        engine::UI::Rect(selector).SetPivot({0.5f, 0.5f});
        bar.selector = &engine::UI::Rect(selector);
        bar.leftArrow = &Box("LeftArrow", engine::UI::Rect(go), 0, 200, 60, 60);
        bar.rightArrow = &Box("RightArrow", engine::UI::Rect(go), 1020, 200, 60, 60);
        go.SetActive(true);
        return bar;
    }
    // Reads the widths the bar asks for, not the ones the layout group has produced from them.
    std::vector<float> Widths(const BottomBar& bar) const {
        std::vector<float> w;
        for (const auto& b : bar.buttons) w.push_back(b.layoutElement->preferredWidth());
        return w;
    }
    std::vector<bool> Labels(const BottomBar& bar) const {
        std::vector<bool> shown;
        for (const auto& b : bar.buttons) shown.push_back(b.text->activeSelf());
        return shown;
    }
};

TEST_F(BottomBarTest, AtStartTheMainButtonIsTwiceTheAverageAndEachButtonHasItsId) {
    ScreensScroll& strip = MakeStrip();
    BottomBar& bar = MakeBar(strip);
    Frames();
    // Five buttons share 1080, on average 216. The selected one gets twice that, 432, and the
    // other four split the remaining 648 into 162 each.
    EXPECT_FLOAT_EQ(bar.SelectedWidth(), 432.0f);
    EXPECT_FLOAT_EQ(bar.OtherWidth(), 162.0f);
    EXPECT_EQ(Widths(bar), (std::vector<float>{162, 162, 432, 162, 162}));
    // No label shows before the first move, not even that of the selected button.
    EXPECT_EQ(Labels(bar), (std::vector<bool>{false, false, false, false, false}));
    for (int k = 0; k < kScreens; ++k) EXPECT_EQ(bar.buttons[static_cast<std::size_t>(k)].IdFiller->GetId(), "bottombar." + std::to_string(k));
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(bar.selector->position().x, 540.0f);
    EXPECT_FLOAT_EQ(bar.selector->sizeDelta().x, 432.0f);
    EXPECT_EQ(strip.CurrentScreenIndex(), 2);
}

TEST_F(BottomBarTest, EachAnimatedMoveSelectsItsButtonAndShowsTheArrowsThatLeadOn) {
    ScreensScroll& strip = MakeStrip();
    BottomBar& bar = MakeBar(strip);
    Frames();
    // The cases run in sequence, each starting from the screen the last one ended on, with the
    // strip first at 2. An arrow is hidden only where no screen lies on its side: left at 0, right
    // at 4. The run ends at 3, so button 0 has been selected and left again by the time its icon
    // is checked for rest.
    const struct {
        int to;
        bool left, right;
    } cases[] = {{0, false, true}, {4, true, false}, {1, true, true}, {3, true, true}};
    for (const auto& c : cases) {
        strip.MoveToScreen(c.to, true);
        Seconds(0.7f);
        std::vector<float> widths(kScreens, 162.0f);
        widths[static_cast<std::size_t>(c.to)] = 432.0f;
        EXPECT_EQ(Widths(bar), widths) << c.to;
        std::vector<bool> labels(kScreens, false);
        labels[static_cast<std::size_t>(c.to)] = true;
        EXPECT_EQ(Labels(bar), labels) << c.to;
        EXPECT_EQ(bar.SelectedButtonIndex(), c.to);
        EXPECT_EQ(bar.leftArrow->activeSelf(), c.left) << c.to;
        EXPECT_EQ(bar.rightArrow->activeSelf(), c.right) << c.to;
        // The selected button has c.to narrow ones on its left and is 432 wide, so its middle is
        // at 162 × c.to + 216. For screen 3 that is 486 + 216 = 702.
        EXPECT_FLOAT_EQ(bar.selector->position().x, 216.0f + 162.0f * static_cast<float>(c.to)) << c.to;
        const auto& icon = *bar.buttons[static_cast<std::size_t>(c.to)].icon;
        EXPECT_NEAR(icon.localScale().x, 1.15f, 1e-4f);
        // The lift of 30 is measured from the position the bar stored for the icon, so repeated
        // selections must not add up.
        EXPECT_NEAR(icon.localPosition().y, bar.buttons[static_cast<std::size_t>(c.to)].iconInitialLocalPosition.y + 30.0f, 1e-3f);
    }
    // The button left behind is back at rest.
    const auto& first = *bar.buttons[0].icon;
    EXPECT_FLOAT_EQ(first.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(first.localPosition().y, bar.buttons[0].iconInitialLocalPosition.y);
}

TEST_F(BottomBarTest, AMoveToTheShownScreenPunchesTheArrowsAgain) {
    ScreensScroll& strip = MakeStrip();
    BottomBar& bar = MakeBar(strip);
    Frames();
    // The strip already shows screen 2, so no button changes. The move must still be announced:
    // the arrows punch and the label, hidden at the start, appears.
    strip.MoveToScreen(2, true);
    // Three frames in, the punch is still under way, so the scale can be caught away from 1.
    Frames(3);
    EXPECT_TRUE(engine::tween::IsTweening(bar.rightArrow->transform()));
    EXPECT_NE(bar.rightArrow->transform().localScale().x, 1.0f);
    EXPECT_TRUE(bar.buttons[2].text->activeSelf());
    Seconds(0.5f);
    EXPECT_NEAR(bar.rightArrow->transform().localScale().x, 1.0f, 1e-4f) << "a punch settles back";
}

TEST_F(BottomBarTest, ATapMovesTheStripThroughItsLockedEntry) {
    ScreensScroll& strip = MakeStrip();
    BottomBar& bar = MakeBar(strip);
    Frames();
    // The tap lands at x = 216 + 486 + 300 = 1002, inside the last button's 918 to 1080.
    Tap({216.0f + 162.0f * 3.0f + 300.0f, 100.0f});  // the last button: 432 + 3 × 162 .. 1080
    EXPECT_EQ(strip.CurrentScreenIndex(), 4);
    int locked = 0;
    strip.OnMoveToLockScreen.Add([&] { ++locked; });
    // With the lock on, choosing button 2 leaves the strip at 4 and raises OnMoveToLockScreen once
    // instead.
    strip.IsLockMove = true;
    bar.SelectButton(bar.buttons[2].buttonRect.Get());
    EXPECT_EQ(strip.CurrentScreenIndex(), 4);
    EXPECT_EQ(locked, 1);
    bar.SelectButton(nullptr);  // a rect that is no button of the bar
    EXPECT_EQ(strip.CurrentScreenIndex(), 4);
}

TEST_F(BottomBarTest, TheSelectorIsPlacedInScreenPixelsOfAScaledCanvas) {
    SetScreen({540.0f, 960.0f});
    // The canvas is replaced before MakeBar runs, because the bar is parented to whatever canvas
    // points at by then.
    canvas = &PixelCanvas("Scaled");
    canvas->GetComponent<engine::CanvasScaler>()->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    Frames();
    ScreensScroll& strip = MakeStrip();
    BottomBar& bar = MakeBar(strip);
    Frames();
    ASSERT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // At scale 0.5 the middle of button 2, 216 + 324 = 540 canvas units, lies at pixel 270. Button
    // 4 goes from 864 to 432.
    EXPECT_FLOAT_EQ(bar.SelectorTargetX(2), 270.0f);
    EXPECT_FLOAT_EQ(bar.SelectorTargetX(4), 0.5f * 216.0f + 0.5f * 162.0f * 4.0f);
}

TEST_F(BottomBarTest, AnAvoiderTravelsWithTheOtherScreenOnlyOnTheWayToAndFromItsScreen) {
    ScreensScroll& strip = MakeStrip();
    engine::GameObject& panel = Box("LevelPanel", canvas->transform(), 100, 1700, 300, 150);
    panel.SetActive(false);
    auto& avoider = panel.AddComponent<ScreenAvoider>();
    avoider._screensScroll = &strip;
    avoider.avoidedScreenIndex = 4;
    panel.SetActive(true);
    Frames();
    const engine::Vector3 rest = panel.transform().position();
    // Reads the screen's position at the moment of the call, so in mid-slide the panel is compared
    // with where the screen is in that same frame.
    auto screenX = [&](int k) { return strip.Screens()[static_cast<std::size_t>(k)]->position().x; };

    strip.MoveToScreen(4);
    Frames(10);
    EXPECT_NEAR(panel.transform().position().x, screenX(2) + rest.x, 0.5f) << "it leaves with the main screen";
    EXPECT_LT(panel.transform().position().x, rest.x);
    Seconds(0.7f);
    // Screen 2 ends two widths of 1080 to the left when screen 4 is shown, and the panel keeps its
    // own offset from it.
    EXPECT_NEAR(panel.transform().position().x, -2160.0f + rest.x, 0.5f) << "two screens away, off the screen";

    // Coming from 4, the slide passes screens 3 and 2, yet the panel must travel with the
    // destination, screen 1, to be back in place when that one settles.
    strip.MoveToScreen(1);
    Frames(10);
    EXPECT_NEAR(panel.transform().position().x, screenX(1) + rest.x, 0.5f) << "it comes back with screen 1";
    Seconds(0.7f);
    EXPECT_NEAR(panel.transform().position().x, rest.x, 0.5f);

    // Neither end of this move is the avoided screen 4.
    strip.MoveToScreen(0);
    Frames(10);
    EXPECT_NEAR(panel.transform().position().x, rest.x, 0.5f) << "other slides leave it in place";
    EXPECT_NEAR(panel.transform().position().y, rest.y, 0.5f);
}

}  // namespace
}  // namespace atoll_test
