/*
 * Checks how anchors, pivots, offsets and canvas scale turn into pixel rects on screen. The tests
 * build a canvas, place UI objects on it and compare the corners read back through ScreenRect with
 * rects worked out by hand. Apart from the scaler test they use a constant-scale canvas, so one
 * canvas unit is one pixel. Where a test changes the screen size, it runs a frame before it reads
 * any rect.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace atoll_test {
namespace {

class RectTransformTest : public UIFixture {};

TEST_F(RectTransformTest, AnchorsFollowTheScreenAtTwoSizes) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& stretch = UI::CreateUIObject("Stretch", &canvas.transform());
    UI::Rect(stretch).StretchToParent();
    // With the anchors on the parent's corners, the offsets act as margins: on 1080 × 1920 the
    // width is 1080 - 10 - 30 = 1040 and the height 1920 - 20 - 40 = 1860.
    UI::Rect(stretch).SetOffsetMin({10, 20});
    UI::Rect(stretch).SetOffsetMax({-30, -40});
    GameObject& corner = UI::CreateUIObject("TopRight", &canvas.transform());
    RectTransform& c = UI::Rect(corner);
    // Anchors and pivot share the top-right corner, so the rect keeps 5 px from both edges at
    // either size: its left is 1080 - 5 - 100 = 975 and its bottom 1920 - 5 - 50 = 1865.
    c.SetAnchors({1, 1}, {1, 1});
    c.SetPivot({1, 1});
    c.SetSizeDelta({100, 50});
    c.SetAnchoredPosition({-5, -5});
    GameObject& half = UI::CreateUIObject("LeftHalf", &UI::Rect(stretch));
    UI::Rect(half).SetAnchors({0, 0}, {0.5f, 1});
    // A zero size delta leaves the size to the anchors alone, here half the parent's width: 1040 /
    // 2 = 520, or 760 / 2 = 380 on the smaller screen.
    UI::Rect(half).SetSizeDelta({0, 0});

    struct Case {
        Vector2 screen;
        Rect stretch, corner, half;
    };
    for (const Case& k : {Case{{1080, 1920}, Rect(10, 20, 1040, 1860), Rect(975, 1865, 100, 50), Rect(10, 20, 520, 1860)},
                          Case{{800, 600}, Rect(10, 20, 760, 540), Rect(695, 545, 100, 50), Rect(10, 20, 380, 540)}}) {
        SetScreen(k.screen);
        Frames();
        EXPECT_EQ(ScreenRect(UI::Rect(stretch)), k.stretch) << k.screen;
        EXPECT_EQ(ScreenRect(c), k.corner) << k.screen;
        EXPECT_EQ(ScreenRect(UI::Rect(half)), k.half) << k.screen;
    }
    // A screen change moves the rect's edges but must not rewrite the offsets it was given.
    EXPECT_EQ(UI::Rect(stretch).offsetMin(), Vector2(10, 20));
    EXPECT_EQ(UI::Rect(stretch).offsetMax(), Vector2(-30, -40));
}

TEST_F(RectTransformTest, EdgeInsetsSizesAndMovesThroughTheTransform) {
    Canvas& canvas = PixelCanvas("Canvas");
    RectTransform& r = UI::Rect(UI::CreateUIObject("Bar", &canvas.transform()));
    // The inset runs inwards from the named edge: the top lies at 1920 - 100 = 1820, so a height
    // of 40 puts the bottom at 1780.
    r.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 100, 40);
    r.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 100);
    // The pivot stays at x = 50, the middle of the 100 px bar, so a width of 300 starts at 50 -
    // 150 = -100.
    r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_EQ(ScreenRect(r), Rect(-100, 1920 - 140, 300, 40)) << "grows about its pivot";
    r.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 300);
    EXPECT_EQ(ScreenRect(r), Rect(0, 1920 - 140, 300, 40));
    // A tween moving the plain transform is followed by the anchored position.
    r.SetPosition(r.position() + Vector3(7, 3, 0));
    EXPECT_EQ(ScreenRect(r), Rect(7, 1920 - 137, 300, 40));
    r.SetSizeDelta({310, 40});
    EXPECT_EQ(ScreenRect(r), Rect(7 - 5, 1920 - 137, 310, 40)) << "resized about its pivot (0.5)";
}

TEST_F(RectTransformTest, ScreenPointsMapIntoRotatedAndScaledRects) {
    Canvas& canvas = PixelCanvas("Canvas");
    RectTransform& r = UI::Rect(Box("Box", canvas.transform(), 100, 100, 200, 100));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, {100, 100}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, {300, 150})) << "max edge is outside";
    Vector2 local;
    // The local point is measured from the pivot, which Box puts at the bottom-left corner: (150,
    // 120) - (100, 100) = (50, 20).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, {150, 120}, nullptr, local));
    EXPECT_EQ(local, Vector2(50, 20));
    r.SetLocalEulerAngles({0, 0, 90});  // about the pivot at the bottom-left corner
    // After the quarter turn the box spans x 0 to 100 and y 100 to 300, so (60, 250) is now inside
    // and (250, 150), inside before, is out.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, {60, 250}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, {250, 150}));
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, r.position()), Vector2(100, 100));
}

TEST_F(RectTransformTest, ScalerMatchesWidthOrHeightInLogSpace) {
    CanvasScaler s;
    s.referenceResolution = {1080, 1920};
    s.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(s.ComputeScale({540, 960}), 0.5f);
    s.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(s.ComputeScale({1080, 3840}), 2.0f);
    s.matchWidthOrHeight = 0.5f;
    // The width ratio is 2 and the height ratio 0.5; their logarithms cancel to a scale of 1,
    // where a plain average would give 1.25.
    EXPECT_NEAR(s.ComputeScale({2160, 960}), 1.0f, 1e-5f);

    Canvas& canvas = UI::CreateCanvas("Scaled");
    canvas.GetComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    SetScreen({540, 960});
    Frames();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    EXPECT_EQ(canvas.rectTransform().rect().size(), Vector2(1080, 1920)) << "canvas units stay at the reference";
    RectTransform& full = UI::Rect(UI::CreateUIObject("Full", &canvas.transform()));
    full.StretchToParent();
    EXPECT_EQ(ScreenRect(full), Rect(0, 0, 540, 960));
}

TEST_F(RectTransformTest, UIObjectsKeepTheirRectThroughCopiesAndReparenting) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& a = Box("A", canvas.transform(), 10, 10, 200, 200);
    GameObject& b = Box("B", UI::Rect(a), 5, 6, 20, 30);
    GameObject& copy = Instantiate(a, &canvas.transform());
    ASSERT_NE(dynamic_cast<RectTransform*>(&copy.transform()), nullptr);
    auto* copiedChild = dynamic_cast<RectTransform*>(copy.transform().Find("B"));
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copiedChild->sizeDelta(), Vector2(20, 30));
    // The copy keeps A's place at (10, 10), so its child lands at 10 + 5, 10 + 6.
    EXPECT_EQ(ScreenRect(*copiedChild), Rect(15, 16, 20, 30));
    // Keeping the world place on a reparent rewrites the anchored position.
    b.transform().SetParent(&canvas.transform(), true);
    EXPECT_EQ(ScreenRect(UI::Rect(b)), Rect(15, 16, 20, 30));
    EXPECT_EQ(UI::Rect(b).anchoredPosition(), Vector2(15, 16));
    // A template's root becomes a UI object when its builder asks, before it wakes.
    Template card{"Card", [](GameObject& root) {
                      RectTransform& rt = UI::MakeRect(root);
                      rt.SetSizeDelta({40, 60});
                  }};
    GameObject& made = Instantiate(card, &canvas.transform());
    ASSERT_NE(dynamic_cast<RectTransform*>(&made.transform()), nullptr);
    EXPECT_EQ(ScreenRect(UI::Rect(made)), Rect(540 - 20, 960 - 30, 40, 60));
    // Once an object has woken its transform stays what it is.
    GameObject& plain = GameObject::Create("Plain");
    plain.SetActive(false);
    plain.SetActive(true);
    EXPECT_THROW(runtime->world().ReplaceTransform<RectTransform>(plain), std::logic_error);
}

}  // namespace
}  // namespace atoll_test
