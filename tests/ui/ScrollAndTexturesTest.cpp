/*
 * Checks how an item or a finger moves a scroll view, and how two components size their render
 * textures. The scroll tests build a list through List, move it and read the normalized position
 * back, where 1 is the top and 0 the bottom. The texture tests change the screen or the anchors,
 * then compare size, camera aspect and number of creations. Frames stands between a change and its
 * check wherever layout, animation or input must run first.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/ui/ShellUIFixture.h"
#include "ui/FullSizedRT.h"
#include "ui/ScrollHelper.h"
#include "ui/SizedRT.h"
#include "ui/UIExtensions.h"
#include "ui/VerticalScrollRestricter.h"

namespace atoll_test {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::ScrollRect;

class ScrollTest : public ShellUIFixture {
protected:
    // A 400 × 800 view at (0,0) over a vertical list of `count` items 400 tall, at the top.
    ScrollRect& List(int count) {
        GameObject& view = Box("View", Root(), 0, 0, 400, 800);
        view.AddComponent<engine::RectMask2D>();
        ScrollRect& scroll = view.AddComponent<ScrollRect>();
        GameObject& content = engine::UI::CreateUIObject("Content", &engine::UI::Rect(view));
        RectTransform& cr = engine::UI::Rect(content);
        cr.SetAnchors({0, 1}, {0, 1});
        cr.SetPivot({0, 1});
        // No item gets a size of its own: the layout group shares out this height, so five items
        // give 2000.
        cr.SetSizeDelta({400, 400.0f * count});
        content.AddComponent<engine::VerticalLayoutGroup>();
        for (int i = 0; i < count; ++i) engine::UI::CreateUIObject("Item" + std::to_string(i), &cr).AddComponent<engine::Image>();
        scroll.content = &cr;
        scroll.horizontal = false;
        scroll.inertia = false;
        Frames();
        return scroll;
    }
    RectTransform& Item(ScrollRect& scroll, int i) { return static_cast<RectTransform&>(*scroll.content->GetChild(i)); }
};

TEST_F(ScrollTest, TargetCentresTheItemAsFarAsTheContentAllows) {
    ScrollRect& scroll = List(5);  // 2000 tall in 800: 1200 to scroll
    struct Case {
        float from;
        int item;
        float target;
    };
    // Centring puts an item's centre in the middle of the view. Item 1 has its centre 600 below
    // the content's top, so the content is scrolled by 600 - 400 = 200 of 1200, and 1 - 200 / 1200
    // equals 0.5 + 400 / 1200.
    const Case cases[] = {
        {1.0f, 0, 1.0f},           // first item: beyond the top, clamped
        {1.0f, 4, 0.0f},           // last item: beyond the bottom, clamped
        {1.0f, 2, 0.5f},
        {0.5f, 2, 0.5f},           // already centred
        {0.5f, 1, 0.5f + 400.0f / 1200.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " from " << c.from);
        scroll.SetVerticalNormalizedPosition(c.from);
        EXPECT_NEAR(UIExtensions::GetNormalizedScroll(scroll, Item(scroll, c.item)), c.target, 1e-4f);
    }
}

TEST_F(ScrollTest, ContentNoTallerThanTheViewKeepsThePosition) {
    ScrollRect& scroll = List(2);  // exactly the view's height
    const float current = scroll.verticalNormalizedPosition();
    // Content and view are both 800 tall, so nothing is left to scroll and dividing by that range
    // of 0 would give no usable position.
    EXPECT_FLOAT_EQ(UIExtensions::GetNormalizedScroll(scroll, Item(scroll, 1)), current);
    EXPECT_FLOAT_EQ(UIExtensions::NormalizeScrollDistance(scroll, 1, 300.0f), 0.0f);
}

TEST_F(ScrollTest, HelperScrollsAnimatedOrAtOnceAndPassesDragsOn) {
    ScrollRect& scroll = List(5);
    auto& helper = scroll.gameObject().AddComponent<UI::Elements::ScrollHelper>();
    helper._scrollRect = &scroll;
    helper.ScrollToItem(Item(scroll, 4), false);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.0f);
    helper.ScrollToItem(Item(scroll, 2), true);
    helper.ScrollToItem(Item(scroll, 0), true);  // replaces the running scroll
    Frames(10);
    EXPECT_GT(scroll.verticalNormalizedPosition(), 0.0f);
    EXPECT_LT(scroll.verticalNormalizedPosition(), 1.0f);
    Frames(30);
    // Item 2 alone would end the scroll at 0.5; reaching 1 shows that only the later target
    // counts.
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

    int begun = 0, dragged = 0, ended = 0;
    helper.BeginDrag.Add([&] { ++begun; });
    helper.Dragging.Add([&] { ++dragged; });
    helper.EndDrag.Add([&] { ++ended; });
    // Each move is 100 pixels, past the fixture's drag threshold of 10, and both belong to one
    // press, hence one begin and one end.
    Press(0, {200, 400});
    Frames();
    MoveTo(0, {200, 500});
    Frames();
    MoveTo(0, {200, 600});
    Frames();
    Release(0);
    Frames();
    EXPECT_EQ(begun, 1);
    EXPECT_GE(dragged, 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(ScrollTest, RestricterStopsTheBottomAtItsPoint) {
    ScrollRect& scroll = List(5);
    scroll.movementType = ScrollRect::MovementType::Clamped;
    scroll.gameObject().AddComponent<VerticalScrollRestricter>()._bottomAllowedScroll = 0.2f;
    Press(0, {200, 100});
    Frames();
    // The finger travels 1700 pixels over a range of 1200, enough to reach the bottom without the
    // limit. A floor of 0.2 keeps the last 240 pixels out of reach, checked after each move.
    for (int i = 1; i <= 10; ++i) {
        MoveTo(0, {200, 100.0f + 170.0f * i});
        Frames();
        EXPECT_GE(scroll.verticalNormalizedPosition(), 0.2f - 1e-4f);
    }
    Release(0);
    Frames(5);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.2f, 1e-4f);
    // No frame runs before the check, so the limit has to act on the position change itself.
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.2f, 1e-4f);
}

class RenderTextureTest : public ShellUIFixture {
protected:
    engine::Camera& Camera() { return GameObject::Create("VillageCamera").AddComponent<engine::Camera>(); }
};

TEST_F(RenderTextureTest, PartOfTheScreenIsRecreatedOnlyWhenItsSizeChanges) {
    SetScreen({1081, 1920});
    GameObject& view = engine::UI::CreateUIObject("View", &Root());
    auto& fitter = view.AddComponent<engine::AspectRatioFitter>();
    fitter.SetAspectRatio(0.5f);
    auto& sized = view.AddComponent<SizedRT>();
    sized._camera = &Camera();
    sized._renderTexture = std::make_shared<engine::RenderTexture>();

    struct Step {
        float anchorMaxX;
        int screenWidth;
        int width, height, creations;
    };
    // Half of 1081 is 540.5; the expected height of 1080 is 540 / 0.5, taken from the whole width,
    // not from 540.5. In the last row the width is 0.0001 × 2000 = 0.2 pixels, so the former
    // texture must stay.
    const Step steps[] = {
        {0.5f, 1081, 540, 1080, 1},
        {0.5f, 1081, 540, 1080, 1},   // kept
        {0.5f, 2000, 1000, 2000, 2},  // resolution change
        {0.0001f, 2000, 1000, 2000, 2},  // below a pixel: not created
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.anchorMaxX << " of " << s.screenWidth);
        SetScreen({static_cast<float>(s.screenWidth), 1920});
        engine::UI::Rect(view).SetAnchors({0, 0}, {s.anchorMaxX, 1});
        Frames(3);
        EXPECT_FLOAT_EQ(sized._camera->aspect(), 0.5f);
        EXPECT_EQ(sized._renderTexture->width, s.width);
        EXPECT_EQ(sized._renderTexture->height, s.height);
        EXPECT_EQ(sized.creations(), s.creations);
    }
}

TEST_F(RenderTextureTest, WholeScreenFollowsTheScreenAndSetsTheCameraAspect) {
    auto& full = GameObject::Create("Village").AddComponent<FullSizedRT>();
    full._villageCamera = &Camera();
    full._renderTexture = std::make_shared<engine::RenderTexture>();
    Frames(3);
    EXPECT_EQ(full._renderTexture->width, 1080);
    EXPECT_EQ(full._renderTexture->height, 1920);
    EXPECT_FLOAT_EQ(full._villageCamera->aspect(), 1080.0f / 1920.0f);
    // Three frames at one size may create the texture only once.
    EXPECT_EQ(full.creations(), 1);
    SetScreen({1920, 1080});
    Frames(3);
    EXPECT_EQ(full._renderTexture->width, 1920);
    EXPECT_EQ(full.creations(), 2);
}

}  // namespace
}  // namespace atoll_test
