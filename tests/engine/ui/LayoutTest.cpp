/*
 * Checks the sizes and positions that layout components give to their children and to themselves.
 * Tests build a small hierarchy, let a frame run so that pending layout is applied, and compare
 * the resulting rectangles with sums done by hand. Forced rebuilds and the aspect ratio setters
 * take effect without a frame, and the tests cover that too. Screen rectangles are measured from
 * the bottom-left, so lists that fill from the top are expected as a height minus an offset.
 */
#include <gtest/gtest.h>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace atoll_test {
namespace {

class LayoutTest : public UIFixture {};

TEST_F(LayoutTest, HorizontalGroupSharesSpaceByFlexibleWeightAtTwoScreenSizes) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& bar = UI::CreateUIObject("Bar", &canvas.transform());
    RectTransform& barRect = UI::Rect(bar);
    barRect.SetAnchors({0, 0}, {1, 0});
    barRect.SetPivot({0, 0});
    // The anchors stretch the bar across the canvas, so a width delta of 0 makes it exactly as
    // wide as the screen.
    barRect.SetSizeDelta({0, 100});
    auto& group = bar.AddComponent<HorizontalLayoutGroup>();
    group.SetPadding({10, 10, 5, 5});
    group.SetSpacing(20);
    // Forced expansion would hand spare space to the cell with weight 0 too, and the 1:3 split
    // would no longer hold.
    group.childForceExpandWidth = false;
    RectTransform* cells[3];
    const float flex[3] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) {
        GameObject& c = UI::CreateUIObject("C" + std::to_string(i), &barRect);
        auto& e = c.AddComponent<LayoutElement>();
        e.SetMinWidth(50);
        e.SetPreferredWidth(100);
        e.SetFlexibleWidth(flex[i]);
        cells[i] = &UI::Rect(c);
    }
    struct Case {
        float screen;
        float widths[3];
    };
    // Preferred total is 10+100+20+100+20+100+10 = 360; spare space goes 1:3; below it, widths
    // fall from preferred towards min together.
    for (const Case& k : {Case{1080, {100, 100 + 720 * 0.25f, 100 + 720 * 0.75f}}, Case{210, {50, 50, 50}},
                          Case{285, {75, 75, 75}}}) {
        SetScreen({k.screen, 600});
        Frames();
        float x = 10;
        for (int i = 0; i < 3; ++i) {
            // The height of 90 is the bar's 100 less 5 of padding at the top and bottom.
            EXPECT_EQ(ScreenRect(*cells[i]), Rect(x, 5, k.widths[i], 90)) << k.screen << " cell " << i;
            x += k.widths[i] + 20;
        }
    }
}

TEST_F(LayoutTest, VerticalListWithFitterGrowsAsItemsArriveAndIgnoresOptOuts) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& content = UI::CreateUIObject("Content", &canvas.transform());
    RectTransform& cr = UI::Rect(content);
    cr.SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, the content grows downwards as the fitter changes its
    // height.
    cr.SetPivot({0.5f, 1});
    cr.SetSizeDelta({0, 0});
    auto& v = content.AddComponent<VerticalLayoutGroup>();
    v.SetSpacing(10);
    v.childForceExpandHeight = false;
    v.SetChildAlignment(TextAnchor::UpperCenter);
    auto& fit = content.AddComponent<ContentSizeFitter>();
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) {
        GameObject& row = UI::CreateUIObject("Row" + std::to_string(i), &cr);
        Text& t = row.AddComponent<Text>();
        t.SetFontSize(50);  // one line: 60 tall
        t.SetText("Row");
    }
    GameObject& badge = UI::CreateUIObject("Badge", &cr);
    // The badge must add neither height nor an extra gap, so four rows still give 270.
    badge.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    Frames();
    EXPECT_FLOAT_EQ(cr.rect().height, 4 * 60 + 3 * 10);
    // Row1 starts below one row and one gap, at 70, and is 60 tall, so its lower edge is 130 from
    // the top.
    EXPECT_EQ(ScreenRect(UI::Rect(cr.Find("Row1")->gameObject())), Rect(0, 1920 - 130, 1080, 60));
    cr.Find("Row3")->gameObject().SetActive(false);
    Frames();
    // An inactive row drops out together with its spacing, which leaves 200.
    EXPECT_FLOAT_EQ(cr.rect().height, 3 * 60 + 2 * 10);
    cr.Find("Row0")->gameObject().GetComponent<Text>()->SetText("Two\nlines");
    LayoutRebuilder::ForceRebuildLayoutImmediate(cr);
    // Row0 now has two lines and is 120 tall, so the total is 260.
    EXPECT_FLOAT_EQ(cr.rect().height, 120 + 2 * 60 + 2 * 10) << "rebuilt at once, without a frame";
}

// Cells go left to right and then down, three to a row. A column step is 100 + 10 and a row step
// is 50 + 20.
TEST_F(LayoutTest, GridFillsRowsWithAFixedColumnCount) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& grid = Box("Grid", canvas.transform(), 0, 0, 1000, 1000, false);
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 20};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
    // The order is left, right, top, bottom, so cells start 5 from the left and 7 from the top.
    g.SetPadding({5, 0, 7, 0});
    for (int i = 0; i < 7; ++i) UI::CreateUIObject("Cell" + std::to_string(i), &UI::Rect(grid));
    Frames();
    auto cell = [&](int i) { return ScreenRect(UI::Rect(UI::Rect(grid).Find("Cell" + std::to_string(i))->gameObject())); };
    EXPECT_EQ(cell(0), Rect(5, 1000 - 7 - 50, 100, 50));
    EXPECT_EQ(cell(2), Rect(5 + 220, 1000 - 7 - 50, 100, 50));
    // Index 4 is the second row, second column: one column step across, and its lower edge is 70 +
    // 50 below the padding.
    EXPECT_EQ(cell(4), Rect(5 + 110, 1000 - 7 - 120, 100, 50));
    EXPECT_EQ(cell(6), Rect(5, 1000 - 7 - 190, 100, 50));
    // Seven cells need three rows, so there are two gaps: 197 in total.
    EXPECT_FLOAT_EQ(g.preferredHeight(), 7 + 3 * 50 + 2 * 20);
}

// The ratio is width divided by height. Cases run in order on the same object, so each starts from
// the size the one before left behind.
TEST_F(LayoutTest, AspectRatioFitterModes) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& frame = Box("Frame", canvas.transform(), 0, 0, 400, 200, false);
    GameObject& pic = UI::CreateUIObject("Pic", &UI::Rect(frame));
    RectTransform& r = UI::Rect(pic);
    r.SetSizeDelta({100, 100});
    auto& f = pic.AddComponent<AspectRatioFitter>();
    f.SetAspectRatio(2);
    struct Case {
        AspectRatioFitter::AspectMode mode;
        Vector2 size;
    };
    for (const Case& c : {Case{AspectRatioFitter::AspectMode::WidthControlsHeight, {100, 50}},
                          Case{AspectRatioFitter::AspectMode::HeightControlsWidth, {100, 50}},
                          Case{AspectRatioFitter::AspectMode::FitInParent, {400, 200}}}) {
        f.SetAspectMode(c.mode);
        EXPECT_EQ(r.rect().size(), c.size) << static_cast<int>(c.mode);
    }
    f.SetAspectRatio(1);
    // At ratio 1, fitting inside 400 by 200 is limited by the height.
    EXPECT_EQ(r.rect().size(), Vector2(200, 200));
    f.SetAspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
    // Enveloping covers the parent instead, so the longer side decides and the picture overflows
    // vertically by 100 at both ends.
    EXPECT_EQ(r.rect().size(), Vector2(400, 400));
    EXPECT_EQ(ScreenRect(r), Rect(0, -100, 400, 400)) << "centred on the parent";
    // The parent resizing is followed by the next frame.
    UI::Rect(frame).SetSizeDelta({600, 200});
    Frames();
    EXPECT_EQ(r.rect().size(), Vector2(600, 600));
}

}  // namespace
}  // namespace atoll_test
