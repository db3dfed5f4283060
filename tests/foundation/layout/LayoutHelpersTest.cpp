/*
 * Checks the layout helpers on real UI objects: anchoring a panel to the safe area, keeping a
 * sprite's aspect ratio, and walking or clearing the children of a component. The safe area is
 * static screen state that outlives a test's objects, so the fixture clears it after each test.
 * The other tests build a small object tree, call a helper and read the result back from the
 * components.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "foundation/layout/ComponentExtensions.h"
#include "foundation/layout/ImageRatio.h"
#include "foundation/layout/SafeAreaFitter.h"
#include "tests/engine/ui/UIFixture.h"

namespace atoll_test {
namespace {

using engine::GameObject;
using engine::Vector2;

class LayoutHelpersTest : public UIFixture {
protected:
    void TearDown() override {
        engine::Screen::ClearSafeArea();
        UIFixture::TearDown();
    }
};

TEST_F(LayoutHelpersTest, SafeAreaFitterSpansTheSafeArea) {
    struct Case {
        const char* name;
        std::optional<engine::Rect> safe;
        Vector2 min, max;
    };
    // Anchors are fractions of the 1080 × 1920 screen: the notch case starts at 96 / 1920 = 0.05
    // and ends at (96 + 1728) / 1920 = 0.95. The landscape case does the same across the width,
    // 108 / 1080 = 0.1 and 972 / 1080 = 0.9.
    const Case cases[] = {
        {"no cut-outs", std::nullopt, {0, 0}, {1, 1}},
        {"notch and home bar", engine::Rect{0, 96, 1080, 1728}, {0, 0.05f}, {1, 0.95f}},
        {"landscape notch", engine::Rect{108, 0, 864, 1920}, {0.1f, 0}, {0.9f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the fitter is added, and cleared when a case has no safe area so that it does
        // not inherit one.
        if (c.safe) engine::Screen::SetSafeArea(*c.safe);
        else engine::Screen::ClearSafeArea();
        GameObject& panel = engine::UI::CreateUIObject("Panel", &PixelCanvas("Canvas").transform());
        panel.AddComponent<SafeAreaFitter>();
        Frames();
        auto& rect = engine::UI::Rect(panel);
        EXPECT_NEAR(rect.anchorMin().x, c.min.x, 1e-5f);
        EXPECT_NEAR(rect.anchorMin().y, c.min.y, 1e-5f);
        EXPECT_NEAR(rect.anchorMax().x, c.max.x, 1e-5f);
        EXPECT_NEAR(rect.anchorMax().y, c.max.y, 1e-5f);
        // With a zero size delta the panel is exactly as large as the span of its anchors; a
        // leftover size would push it past the safe area.
        EXPECT_EQ(rect.sizeDelta(), Vector2(0, 0));
    }
}

TEST_F(LayoutHelpersTest, ImageKeepsTheSpritesShape) {
    GameObject& icon = engine::UI::CreateUIObject("Icon");
    auto& image = icon.AddComponent<engine::Image>();
    // No texture is needed, as the ratio comes from the sprite's rectangle: 200 / 100 = 2.
    auto wide = engine::Sprite::Create(nullptr, engine::Rect{0, 0, 200, 100});
    Utility::ImageRatio::SetImageWithRatio(image, wide);
    auto* fitter = icon.GetComponent<engine::AspectRatioFitter>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_FLOAT_EQ(fitter->aspectRatio(), 2.0f);
    EXPECT_EQ(image.sprite(), wide);

    auto tall = engine::Sprite::Create(nullptr, engine::Rect{0, 0, 50, 200});
    Utility::ImageRatio::SetImageWithRatio(image, tall, engine::AspectRatioFitter::AspectMode::FitInParent);
    // The second call must reuse the fitter added by the first. That is also why the old pointer
    // shows the new ratio, 50 / 200 = 0.25.
    EXPECT_EQ(icon.GetComponents<engine::AspectRatioFitter>().size(), 1u);
    EXPECT_FLOAT_EQ(fitter->aspectRatio(), 0.25f);
    EXPECT_EQ(fitter->aspectMode(), engine::AspectRatioFitter::AspectMode::FitInParent);
    // A sprite of zero height gets the ratio 1 instead of a division by zero.
    EXPECT_FLOAT_EQ(Utility::ImageRatio::GetSpriteRatio(*engine::Sprite::Create(nullptr, engine::Rect{0, 0, 10, 0})), 1.0f);
}

TEST_F(LayoutHelpersTest, ActionsReachActiveDescendantsOnlyAndChildrenGoAtOnce) {
    GameObject& menu = engine::UI::CreateUIObject("Menu");
    menu.AddComponent<engine::Image>();
    GameObject& row = engine::UI::CreateUIObject("Row", &menu.transform());
    row.AddComponent<engine::Image>();
    GameObject& hidden = engine::UI::CreateUIObject("Hidden", &menu.transform());
    hidden.AddComponent<engine::Image>();
    // Active itself but below an inactive parent, so it must be skipped along with that parent.
    engine::UI::CreateUIObject("UnderHidden", &hidden.transform()).AddComponent<engine::Image>();
    // Has no image, so the walk passes it without a call.
    engine::UI::CreateUIObject("Plain", &menu.transform());
    hidden.SetActive(false);

    std::vector<std::string> seen;
    ComponentExtensions::SetActionsInChildren<engine::Image>(*menu.GetComponent<engine::Image>(),
                                                             [&](engine::Image& i) { seen.push_back(i.gameObject().name()); });
    // The walk includes the object it starts from, and visits it before its child.
    EXPECT_EQ(seen, (std::vector<std::string>{"Menu", "Row"}));

    ComponentExtensions::DestroyAllChildren(*menu.GetComponent<engine::Image>());
    // No frame runs in between, so the children must be gone when the call returns, the inactive
    // one included.
    EXPECT_TRUE(menu.transform().children().empty());
    EXPECT_EQ(GameObject::Find("Row"), nullptr);
}

}  // namespace
}  // namespace atoll_test
