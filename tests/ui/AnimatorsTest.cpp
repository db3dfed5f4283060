/*
 * Runs small UI animation components through simulated frames and checks the scales, colours,
 * sprites and active flags they leave behind. Each test builds its boxes under the fixture's root,
 * wires the component's fields by hand, then alternates activation with frame stepping. Objects
 * that animate on activation start hidden, so their fields and resting values are set before the
 * first SetActive(true). A check directly after SetActive, with no frame between, pins down what
 * has to happen within that call.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/ShellUIFixture.h"
#include "ui/FadeIn.h"
#include "ui/LayoutElementTweener.h"
#include "ui/RotatorUI.h"
#include "ui/SimpleWindowAnimator.h"
#include "ui/ToggleTweener.h"
#include "ui/VisibilityToggleButton.h"

namespace atoll_test {
namespace {

using engine::GameObject;

class AnimatorsTest : public ShellUIFixture {
protected:
    GameObject& Hidden(const std::string& name) {
        GameObject& go = Box(name, Root(), 100, 100, 200, 200);
        go.SetActive(false);
        return go;
    }
};

TEST_F(AnimatorsTest, WindowOpenedTwiceFinishesTheFirstOpeningAndStartsAgainSmall) {
    GameObject& window = Hidden("Window");
    // A resting scale other than 1 shows that the opening is relative to it: it starts at 0.02, a
    // hundredth of 2, and ends at 2.
    window.transform().SetLocalScale({2, 2, 2});
    auto& blur = *Box("Blur", Root(), 0, 0, 1080, 1920).GetComponent<engine::Image>();
    window.AddComponent<SimpleWindowAnimator>()._blur = &blur;
    window.SetActive(true);
    EXPECT_FLOAT_EQ(window.transform().localScale().x, 0.02f);
    EXPECT_FLOAT_EQ(blur.color().a, 0.0f);
    Frames(5);
    // Closes the window in mid-opening. If the half-grown scale were then taken as the resting
    // one, the second opening would start below 0.02 and never get back to 2.
    window.SetActive(false);
    window.SetActive(true);
    EXPECT_FLOAT_EQ(window.transform().localScale().x, 0.02f);
    Frames(40);
    EXPECT_FLOAT_EQ(window.transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(blur.color().a, 0.5f);
}

TEST_F(AnimatorsTest, FadeInReturnsToTheImagesOwnAlphaEveryTime) {
    GameObject& icon = Hidden("Icon");
    icon.GetComponent<engine::Image>()->SetColor({1, 0, 0, 0.8f});
    icon.AddComponent<FadeIn>();
    for (int i = 0; i < 2; ++i) {
        icon.SetActive(true);
        EXPECT_FLOAT_EQ(icon.GetComponent<engine::Image>()->color().a, 0.0f);
        // The first round gives the fade 30 frames, the second cuts it off after 5. The last
        // opening must still reach 0.8, so an interrupted alpha must not become the new target.
        Frames(i == 0 ? 30 : 5);
        icon.SetActive(false);
    }
    icon.SetActive(true);
    Frames(30);
    EXPECT_FLOAT_EQ(icon.GetComponent<engine::Image>()->color().a, 0.8f);
    EXPECT_FLOAT_EQ(icon.GetComponent<engine::Image>()->color().r, 1.0f);
}

TEST_F(AnimatorsTest, ElementDisabledMidEntranceRestsAtScaleOneAndItsColour) {
    GameObject& card = Hidden("Card");
    card.GetComponent<engine::Image>()->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto& tweener = card.AddComponent<LayoutElementTweener>();
    tweener._scaleStart = {0.5f, 0.5f, 0.5f};
    tweener._colorStart = {1, 1, 1, 0};
    tweener._scaleDelay = 0.1f;
    card.SetActive(true);
    // The start scale shows at once; the 0.1 delay does not hold it back.
    EXPECT_FLOAT_EQ(card.transform().localScale().x, 0.5f);
    Frames(3);
    card.SetActive(false);
    EXPECT_FLOAT_EQ(card.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(card.GetComponent<engine::Image>()->color().b, 0.6f);
    EXPECT_FLOAT_EQ(card.GetComponent<engine::Image>()->color().a, 1.0f);
}

TEST_F(AnimatorsTest, SwitchFollowsItsToggle) {
    GameObject& row = Box("Switch", Root(), 0, 0, 300, 100);
    auto& toggle = row.AddComponent<engine::Toggle>();
    auto& tweener = row.AddComponent<ToggleTweener>();
    tweener.toggleSlider = &Box("Knob", row.transform(), 0, 0, 50, 50).transform();
    tweener.toggledPosition = &Box("On", row.transform(), 250, 0, 50, 50, false).transform();
    tweener.untoggledPosition = &Box("Off", row.transform(), 0, 0, 50, 50, false).transform();
    tweener.toggledImage = &Box("Green", row.transform(), 0, 0, 10, 10);
    tweener.untoggledImage = &Box("Red", row.transform(), 0, 0, 10, 10);
    tweener._imageToggle = row.GetComponent<engine::Image>();
    // Empty sprites are enough, because the checks only compare which sprite object the image
    // holds.
    tweener._greenSprite = std::make_shared<engine::Sprite>();
    tweener._redSprite = std::make_shared<engine::Sprite>();
    tweener.sliderMoveTime = 0.1f;
    // The toggle has not been touched yet, so these frames must bring out the off state by
    // themselves.
    Frames();
    EXPECT_FALSE(tweener.toggledImage->activeSelf());
    EXPECT_EQ(row.GetComponent<engine::Image>()->sprite(), tweener._redSprite);
    toggle.SetIsOn(true);
    Frames(10);
    EXPECT_TRUE(tweener.toggledImage->activeSelf());
    EXPECT_FALSE(tweener.untoggledImage->activeSelf());
    EXPECT_EQ(row.GetComponent<engine::Image>()->sprite(), tweener._greenSprite);
    EXPECT_NEAR(tweener.toggleSlider->position().x, tweener.toggledPosition->position().x, 1e-3f);
}

TEST_F(AnimatorsTest, SpinnerTurnsOnScaledTimeAndTheVisibilityButtonFlips) {
    GameObject& spinner = Box("Spinner", Root(), 0, 0, 10, 10);
    spinner.AddComponent<RotatorUI>()._rotationSpeed = -90.0f;
    engine::Time::SetTimeScale(0.5f);
    runtime->RunFrames(10, 0.1f);
    // -90 degrees per second over 10 × 0.1 s at half speed gives -45, which is read back as 315.
    EXPECT_NEAR(spinner.transform().eulerAngles().z, 360.0f - 45.0f, 1e-2f);

    GameObject& panel = Box("Panel", Root(), 0, 0, 10, 10);
    auto& button = Box("Eye", Root(), 0, 0, 10, 10).AddComponent<VisibilityToggleButton>();
    button._toggledObject = &panel;
    Frames();
    button.Toggle();
    EXPECT_FALSE(panel.activeSelf());
    button.Toggle();
    EXPECT_TRUE(panel.activeSelf());
}

}  // namespace
}  // namespace atoll_test
