// The click sound on a press, found by the UI event system through its pointer-down handler.
#include <gtest/gtest.h>

#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "foundation/sound/SimpleButtonAudio.h"
#include "foundation/values/Settings.h"
#include "tests/foundation/sound/SoundFixture.h"

namespace atoll_test {
namespace {

class SimpleButtonAudioTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        engine::Canvas& canvas = engine::UI::CreateCanvas("Canvas", 0);
        canvas.GetComponent<engine::CanvasScaler>()->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
        canvas.FitToScreen({1080, 1920});
        // A button with a label inside it, and a plain panel beside it.
        button = &Box("Button", canvas.transform(), 100, 100, 300, 100);
        button->AddComponent<SimpleButtonAudio>();
        Box("Label", button->transform(), 10, 10, 100, 50);
        Box("Panel", canvas.transform(), 600, 100, 300, 100);
    }
    static engine::GameObject& Box(const char* name, engine::Transform& parent, float x, float y, float w, float h) {
        engine::GameObject& go = engine::UI::CreateUIObject(name, &parent);
        auto& rect = engine::UI::Rect(go);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({w, h});
        rect.SetAnchoredPosition({x, y});
        go.AddComponent<engine::Image>();
        return go;
    }
    // Down in one frame and up in the next.
    int ClicksAfterTap(engine::Vector2 at) {
        Recording().ClearCalls();
        engine::InputFeed::Tap(0, at);
        Frames(3);
        int clicks = 0;
        for (const auto& shot : OneShots()) clicks += shot == "event:/Interface/Main_Click@(0.00, 0.00, 0.00)";
        return clicks;
    }

    engine::GameObject* button = nullptr;
};

TEST_F(SimpleButtonAudioTest, PressOnTheElementClicksOnce) {
    EXPECT_EQ(ClicksAfterTap({200, 150}), 1);
    EXPECT_EQ(ClicksAfterTap({120, 120}), 1);  // on the label: the press goes up to the button
    EXPECT_EQ(ClicksAfterTap({700, 150}), 0);  // another element
    EXPECT_EQ(ClicksAfterTap({500, 900}), 0);  // nothing there
}

TEST_F(SimpleButtonAudioTest, SilentWhileEffectsAreOff) {
    Settings::SfxEnabled().SetValue(false);
    EXPECT_EQ(ClicksAfterTap({200, 150}), 0);
    Settings::SfxEnabled().SetValue(true);
    EXPECT_EQ(ClicksAfterTap({200, 150}), 1);
}

}  // namespace
}  // namespace atoll_test
