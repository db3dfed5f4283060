/*
 * Drives sliders, scroll views, a snapping carousel, input fields, toggles and a dropdown, partly
 * through their setters and partly through simulated touches and keys. Input that is fed in takes
 * effect at the next frame, so each gesture is followed by frames before its result is read.
 * Listeners record the values they receive, which lets the tests check how often a widget notifies
 * as well as what it holds. ScrollView and Drag supply the shared scroll layout and finger
 * movement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace atoll_test {
namespace {

class WidgetsTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        // The drag distances below count on this value: a finger has to travel 10 px before a
        // scroll view takes the movement as a drag.
        Input::SetPixelDragThreshold(10);
    }

    // A 400 × 400 view at (0,0) over content of `count` items of 400 × 400 side by side (or
    // stacked when vertical), laid out by a group.
    ScrollRect& ScrollView(Canvas& canvas, int count, bool verticalList) {
        GameObject& view = Box("View", canvas.transform(), 0, 0, 400, 400);
        view.AddComponent<RectMask2D>();
        ScrollRect& scroll = view.AddComponent<ScrollRect>();
        GameObject& content = UI::CreateUIObject("Content", &UI::Rect(view));
        RectTransform& cr = UI::Rect(content);
        // Anchor and pivot at the top left put the content at (0, 0) when scrolled to the start.
        // Scrolling down raises y, and scrolling right makes x negative.
        cr.SetAnchors({0, 1}, {0, 1});
        cr.SetPivot({0, 1});
        // The view shows one 400 px item, so the scroll range is 400 × (count - 1): 1600 for five
        // items, 1200 for four.
        cr.SetSizeDelta(verticalList ? Vector2(400, 400.0f * count) : Vector2(400.0f * count, 400));
        if (verticalList) content.AddComponent<VerticalLayoutGroup>();
        else content.AddComponent<HorizontalLayoutGroup>();
        for (int i = 0; i < count; ++i) {
            GameObject& item = UI::CreateUIObject("Item" + std::to_string(i), &cr);
            item.AddComponent<Image>();
        }
        scroll.content = Ref<RectTransform>(cr);
        scroll.horizontal = !verticalList;
        scroll.vertical = verticalList;
        // The items have no position of their own, so a frame runs for the group to lay them out
        // before a test uses the view.
        Frames();
        return scroll;
    }
    // Takes steps + 2 frames: one for the press, one for each move and one for the release. The
    // finger's speed is thus the distance divided by the steps, per 1/60 s.
    void Drag(Vector2 from, Vector2 to, int steps) {
        Press(0, from);
        Frames();
        for (int i = 1; i <= steps; ++i) {
            MoveTo(0, from + (to - from) * (static_cast<float>(i) / steps));
            Frames();
        }
        Release(0);
        Frames();
    }
};

TEST_F(WidgetsTest, SliderClampsThenRoundsThenClampsAndNotifiesOnlyOnChange) {
    Canvas& canvas = PixelCanvas("Canvas");
    Slider& s = Box("Slider", canvas.transform(), 0, 0, 200, 20).AddComponent<Slider>();
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    struct Case {
        float min, max;
        bool whole;
        float set, expect;
    };
    // Halves round to the even number: 2.5 gives 2 and 3.5 gives 4. In the range 0.5 to 2.5, 0.5
    // rounds to 0 and needs the second clamp to return to 0.5. With the bounds reversed, 3 is
    // below the minimum 5 and becomes 5.
    for (const Case& c : {Case{0, 1, false, 0.25f, 0.25f}, Case{0, 1, false, 7, 1}, Case{0, 1, false, -3, 0},
                          Case{0, 10, true, 2.5f, 2}, Case{0, 10, true, 3.5f, 4}, Case{0, 10, true, 12.7f, 10},
                          Case{0.5f, 2.5f, true, 0.5f, 0.5f}, Case{5, 1, false, 3, 5}}) {
        // Each case starts from the same wide range and a value no case expects, so a result left
        // over from the case before cannot pass.
        s.SetWholeNumbers(false);
        s.SetMinValue(-1000);
        s.SetMaxValue(1000);
        s.SetValueWithoutNotify(-999);
        s.SetMinValue(c.min);
        s.SetMaxValue(c.max);
        s.SetWholeNumbers(c.whole);
        s.SetValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expect) << c.min << ".." << c.max << " set " << c.set;
    }
    s.SetMinValue(0);
    s.SetMaxValue(10);
    s.SetWholeNumbers(false);
    s.SetValue(4);
    seen.clear();
    s.SetValue(4);
    s.SetValueWithoutNotify(6);
    EXPECT_TRUE(seen.empty());
    // The value was set to 6 silently; the new maximum pulls it down to 5 and this time listeners
    // are told.
    s.SetMaxValue(5);  // re-clamps, and that is a change
    EXPECT_EQ(seen, (std::vector<float>{5}));
    // Pressing sets the value where the pointer is, without a drag threshold.
    Press(0, {50, 10});
    Frames();
    EXPECT_FLOAT_EQ(s.value(), 1.25f);
    MoveTo(0, {52, 10});
    Frames();
    EXPECT_FLOAT_EQ(s.value(), 1.3f);
    Release(0);
    Frames();
}

TEST_F(WidgetsTest, ScrollHandlerWritingThePositionDoesNotReenter) {
    Canvas& canvas = PixelCanvas("Canvas");
    ScrollRect& scroll = ScrollView(canvas, 5, true);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f) << "starts at the top";
    int depth = 0, maxDepth = 0, calls = 0;
    scroll.onValueChanged.AddListener([&](Vector2 v) {
        ++calls;
        // The depth rises on entry and falls on exit, so a maximum of 2 would mean the write below
        // had called this handler again from within itself.
        maxDepth = std::max(maxDepth, ++depth);
        if (v.y < 0.2f) scroll.SetVerticalNormalizedPosition(0.2f);  // keeps the view above a floor
        --depth;
    });
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.2f, 1e-4f);
    Frames(3);
    EXPECT_EQ(calls, 1) << "the handler's own write is not raised later either";
    // 0.5 is above the floor, so the handler writes nothing and the count rises by one.
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(calls, 2);
    // Dragging the content down (towards the bottom of the list) is raised from LateUpdate.
    Drag({200, 200}, {200, 500}, 3);
    EXPECT_GT(calls, 2);
    EXPECT_EQ(maxDepth, 1);
}

TEST_F(WidgetsTest, ScrollDragInertiaAndElasticEdges) {
    Canvas& canvas = PixelCanvas("Canvas");
    ScrollRect& scroll = ScrollView(canvas, 5, true);
    RectTransform& content = *scroll.content;
    Drag({200, 100}, {200, 400}, 6);  // 300 px up in 6 frames; the content follows from the drag's start
    const float afterDrag = content.anchoredPosition().y;
    EXPECT_GT(afterDrag, 250.0f) << "250 px dragged, then a frame of glide";
    // The finger moves 50 px a frame, about 3000 px per second, so the release leaves plenty of
    // speed for the glide.
    EXPECT_GT(scroll.velocity().y, 1000.0f);
    Frames(30);
    EXPECT_GT(content.anchoredPosition().y, afterDrag) << "glides on";
    Frames(600);
    EXPECT_EQ(scroll.velocity(), Vector2::zero()) << "and stops";
    // Pulled past the top it stretches less than the pointer moved, then springs back.
    scroll.SetVerticalNormalizedPosition(1.0f);
    Press(0, {200, 300});
    Frames();
    // The finger goes 200 px down while the content is already at its top, so the content is
    // pulled to a negative y, but by less than 200.
    for (float y : {250.0f, 200.0f, 100.0f}) {
        MoveTo(0, {200, y});
        Frames();
    }
    EXPECT_LT(content.anchoredPosition().y, 0.0f);
    EXPECT_GT(content.anchoredPosition().y, -200.0f);
    Release(0);
    Frames(120);
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 1.0f);
    // Clamped movement never leaves the range.
    scroll.movementType = ScrollRect::MovementType::Clamped;
    // The same downward pull now leaves the content at 0 with no stretch.
    Drag({200, 300}, {200, 100}, 4);
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 0.01f);
}

TEST_F(WidgetsTest, CarouselSnapsToTheNearestItemAndReportsItsIndex) {
    Canvas& canvas = PixelCanvas("Canvas");
    ScrollRect& scroll = ScrollView(canvas, 4, false);
    scroll.inertia = false;
    ScrollSnap& snap = scroll.gameObject().AddComponent<ScrollSnap>();
    std::vector<int> selected;
    snap.onItemSelected.AddListener([&](int i) { selected.push_back(i); });
    snap.ScrollToIndex(0, false);
    // Item 0 was already in view, yet the jump without animation still reports it, and at once.
    EXPECT_EQ(selected, (std::vector<int>{0}));
    // A slow drag of 260 px leftwards ends nearest item 1.
    Drag({300, 200}, {40, 200}, 26);
    EXPECT_EQ(snap.currentIndex(), 1);
    Frames(90);
    EXPECT_FALSE(snap.snapping());
    EXPECT_NEAR(scroll.content->anchoredPosition().x, -400.0f, 0.5f);
    EXPECT_EQ(selected, (std::vector<int>{0, 1}));
    snap.ScrollToIndex(9);
    Frames(90);
    EXPECT_EQ(snap.currentIndex(), 3) << "clamped to the last item";
    // The last of four items sits at 3 × -400 = -1200, the end of the scroll range.
    EXPECT_NEAR(scroll.content->anchoredPosition().x, -1200.0f, 0.5f);
    EXPECT_EQ(selected.back(), 3);
    // A short fast swipe moves on by one.
    scroll.inertia = true;
    // 60 px is far less than half an item, so by distance alone item 3 would stay nearest; the
    // speed carries it on. The finger moves right, so the index falls from 3 to 2.
    Drag({300, 200}, {360, 200}, 2);
    EXPECT_EQ(snap.currentIndex(), 2);
}

TEST_F(WidgetsTest, TypingReachesOnlyTheFocusedInputFieldInOrder) {
    Canvas& canvas = PixelCanvas("Canvas");
    InputField& field = Box("Name", canvas.transform(), 0, 500, 300, 60).AddComponent<InputField>();
    std::vector<std::string> ends;
    field.onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    InputFeed::Text("ignored");
    Frames();
    EXPECT_EQ(field.text(), "") << "nothing is focused yet";

    Tap({10, 510});
    ASSERT_TRUE(field.isFocused());
    // One frame's typing, a Backspace between two pieces of text.
    InputFeed::Text("Bay");
    InputFeed::KeyDown(KeyCode::Backspace);
    InputFeed::Text("é");
    Frames();
    InputFeed::KeyUp(KeyCode::Backspace);
    EXPECT_EQ(field.text(), "Baé");
    EXPECT_EQ(Input::inputString(), "Bay\bé");
    Frames();
    EXPECT_EQ(Input::inputString(), "") << "typing lasts one frame";

    // é takes two bytes in UTF-8, so removing a single byte would leave a broken character behind.
    InputFeed::KeyDown(KeyCode::Backspace);
    Frames();
    InputFeed::KeyUp(KeyCode::Backspace);
    EXPECT_EQ(field.text(), "Ba") << "Backspace takes a whole character";
    InputFeed::KeyDown(KeyCode::Return);
    InputFeed::Text("x");  // after Return the field no longer edits
    Frames();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(field.text(), "Ba");
    // Return ends the edit once, with the text as it stood before the late x.
    EXPECT_EQ(ends, std::vector<std::string>{"Ba"});
}

TEST_F(WidgetsTest, TogglesInAGroupInputFieldsAndDropdowns) {
    Canvas& canvas = PixelCanvas("Canvas");
    ToggleGroup& group = canvas.gameObject().AddComponent<ToggleGroup>();
    Toggle& a = Box("A", canvas.transform(), 0, 0, 100, 100).AddComponent<Toggle>();
    Toggle& b = Box("B", canvas.transform(), 200, 0, 100, 100).AddComponent<Toggle>();
    a.SetGroup(&group);
    b.SetGroup(&group);
    a.SetIsOn(true);
    Tap({250, 50});
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(a.isOn());
    Tap({250, 50});
    EXPECT_TRUE(b.isOn()) << "the last one on stays on";
    // With this set, tapping the toggle that is on may leave the group with none on.
    group.allowSwitchOff = true;
    Tap({250, 50});
    EXPECT_FALSE(group.AnyTogglesOn());

    GameObject& fieldObject = Box("Name", canvas.transform(), 0, 500, 300, 60);
    InputField& field = fieldObject.AddComponent<InputField>();
    Text& label = UI::CreateUIObject("Text", &UI::Rect(fieldObject)).AddComponent<Text>();
    field.textComponent = Ref<Text>(label);
    // The limit counts characters, not bytes: "Île d" has 5 characters but 6 bytes in UTF-8 and
    // still fits.
    field.SetCharacterLimit(5);
    std::vector<std::string> changes, ends;
    field.onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field.onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    Tap({10, 510});
    ASSERT_TRUE(field.isFocused());
    field.Append("Île d");
    field.Append("e");  // over the limit: nothing changes
    EXPECT_EQ(field.text(), "Île d");
    field.Backspace();
    EXPECT_EQ(label.text(), "Île ");
    Tap({900, 900});  // pressing elsewhere ends the edit
    EXPECT_FALSE(field.isFocused());
    // The refused "e" raised no change, so there is one entry for the first Append and one for the
    // Backspace.
    EXPECT_EQ(changes, (std::vector<std::string>{"Île d", "Île "}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Île "}));

    Dropdown& drop = Box("Lang", canvas.transform(), 0, 700, 300, 60).AddComponent<Dropdown>();
    Text& caption = UI::CreateUIObject("Caption", &UI::Rect(drop.gameObject())).AddComponent<Text>();
    drop.captionText = Ref<Text>(caption);
    std::vector<int> values;
    drop.onValueChanged.AddListener([&](int v) { values.push_back(v); });
    // Filling the empty list shows the first option in the caption without raising onValueChanged.
    drop.AddOptions(std::vector<std::string>{"English", "Français", "Deutsch"});
    EXPECT_EQ(caption.text(), "English");
    Tap({10, 710});
    EXPECT_TRUE(drop.isExpanded());
    // An index past the end is clamped to the last option, 2, and choosing closes the list.
    drop.Select(7);
    EXPECT_EQ(drop.value(), 2);
    EXPECT_FALSE(drop.isExpanded());
    EXPECT_EQ(caption.text(), "Deutsch");
    drop.SetValueWithoutNotify(0);
    // Neither filling the list nor the silent set back to 0 is recorded, which leaves the one
    // selection.
    EXPECT_EQ(values, (std::vector<int>{2}));
}

}  // namespace
}  // namespace atoll_test
