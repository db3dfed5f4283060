/*
 * Checks how ButtonAnimator turns touches on a button into a shrink, a click sound and a click
 * that may come late. SetUp makes one button and records the unscaled time of each click. Each
 * test then attaches the animator through Animate(), which also counts broken presses, and plays
 * presses, moves and releases with frames between them.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/layout/ComponentExtensions.h"
#include "tests/ui/ShellUIFixture.h"
#include "ui/ButtonAnimator.h"

namespace atoll_test {
namespace {

using engine::Vector2;

class ButtonAnimatorTest : public ShellUIFixture {
protected:
    void SetUp() override {
        ShellUIFixture::SetUp();
        button = &ButtonBox("Play", 100, 100, 200, 100);
        // Pressed buttons shrink about their centre.
        auto& rect = engine::UI::Rect(button->gameObject());
        rect.SetPivot({0.5f, 0.5f});
        // The box spans 100 to 300 by 100 to 200, so with the pivot in its middle the anchored
        // position has to be (200, 150) to keep it there. The centre field repeats this point.
        rect.SetAnchoredPosition({200, 150});
        button->onClick.AddListener([this] { clickTimes.push_back(engine::Time::unscaledTime()); });
    }
    ButtonAnimator& Animate() {
        auto& animator = button->gameObject().AddComponent<ButtonAnimator>();
        animator.OnClickBroken.Add([this] { ++broken; });
        return animator;
    }
    float Scale() { return button->transform().localScale().x; }
    int ClickSounds() {
        int n = 0;
        for (const auto& call : engine::Audio::Recording()->calls()) n += call.path == ButtonAnimator::ClickSound;
        return n;
    }

    engine::Button* button = nullptr;
    std::vector<float> clickTimes;
    int broken = 0;
    const Vector2 centre{200, 150};
};

TEST_F(ButtonAnimatorTest, TakesOverTheButtonsOwnClick) {
    Animate();
    // The engine button no longer reacts by itself, so the single click counted below has to come
    // from the animator.
    EXPECT_FALSE(button->interactable());
    Tap(centre);
    Frames(10);
    EXPECT_EQ(clickTimes.size(), 1u);
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonAnimatorTest, SlidingOffWhileHoldingBreaksThePressOnce) {
    Animate();
    Press(0, centre);
    Frames(6);
    EXPECT_NEAR(Scale(), 0.82f, 1e-4f);
    MoveTo(0, {700, 900});
    Frames(20);
    // The press breaks while the finger is still down. The later release must add neither a second
    // break nor a click.
    EXPECT_EQ(broken, 1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Release(0);
    Frames(10);
    EXPECT_EQ(broken, 1);
    EXPECT_TRUE(clickTimes.empty());
}

// The click waits in real time for the rest of the 0.07 s press animation, also when the game
// is paused.
TEST_F(ButtonAnimatorTest, ClickWaitsForTheRestOfThePressInRealTime) {
    struct Case {
        int heldFrames;  // of 0.01 s
        float timeScale;
        float delay;
    };
    // The delay is what is left of 0.07 s: 3 frames held leave 0.04, 5 leave 0.02, and 10 have
    // outlasted the animation.
    for (const Case c : {Case{3, 1.0f, 0.04f}, Case{3, 0.0f, 0.04f}, Case{5, 0.0f, 0.02f}, Case{10, 1.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.heldFrames << " frames at scale " << c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        // Later passes reuse the first animator; a second one would act on the same touches.
        if (!button->GetComponent<ButtonAnimator>()) Animate();
        clickTimes.clear();
        Press(0, centre);
        runtime->RunFrames(c.heldFrames, 0.01f);
        Release(0);
        runtime->Step(0.01f);
        const float releasedAt = engine::Time::unscaledTime();
        runtime->RunFrames(10, 0.01f);
        ASSERT_EQ(clickTimes.size(), 1u);
        // A click can only fall on a frame, so it may be up to one 0.01 s step late, but the next
        // check does not let it come early.
        EXPECT_NEAR(clickTimes[0] - releasedAt, c.delay, 0.0101f);
        EXPECT_GE(clickTimes[0] - releasedAt, c.delay - 1e-4f);
        runtime->RunFrames(10, 0.01f);
    }
}

TEST_F(ButtonAnimatorTest, DisabledButtonNeitherAnimatesNorSoundsNorClicks) {
    Animate();
    button->SetEnabled(false);
    Tap(centre);
    Frames(10);
    EXPECT_TRUE(clickTimes.empty());
    EXPECT_EQ(ClickSounds(), 0);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

// A child rect (no graphic of its own) beyond the button's corner keeps a press alive over it
// only when it sticks out in both of that corner's directions.
TEST_F(ButtonAnimatorTest, ChildrenBeyondACornerWidenTheTouchArea) {
    struct Case {
        const char* name;
        float x, y, w, h;  // the child, in the button's local pixels from its bottom-left
        Vector2 finger;
        bool keptAlive;
    };
    // The button covers 100 to 300 by 100 to 200. The badge covers 280 to 320 by 180 to 220,
    // beyond the right and top edges. The flag covers 280 to 320 by 120 to 160, beyond the right
    // edge only, so a finger on it still breaks the press.
    const Case cases[] = {
        {"badge top-right", 180, 80, 40, 40, {310, 210}, true},
        {"flag to the right", 180, 20, 40, 40, {310, 150}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentExtensions::DestroyAllChildren(*button);
        Box(c.name, button->transform(), c.x, c.y, c.w, c.h, false);
        auto* old = button->GetComponent<ButtonAnimator>();
        // The old animator goes at once, so each case is played by one that was attached with its
        // own child in place.
        if (old) engine::DestroyImmediate(*old);
        Animate();
        broken = 0;
        clickTimes.clear();
        Press(0, centre);
        Frames(6);
        MoveTo(0, c.finger);
        Frames(10);
        EXPECT_EQ(broken, c.keptAlive ? 0 : 1);
        Release(0);
        Frames(10);
    }
}

}  // namespace
}  // namespace atoll_test
