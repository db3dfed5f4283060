#pragma once
// The UI fixture with an event system, a pixel canvas holding a safe-area root, and helpers to
// count clicks and to run frames of a chosen length.
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "tests/engine/ui/UIFixture.h"

namespace atoll_test {

class ShellUIFixture : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        engine::Input::SetPixelDragThreshold(10);
        canvas = &PixelCanvas("Canvas");
        engine::GameObject& safe = engine::UI::CreateUIObject("SafeArea", &canvas->transform());
        engine::UI::Rect(safe).StretchToParent();
        safe.AddComponent<SafeAreaSingletone>();
        Frames();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        UIFixture::TearDown();
    }
    engine::Transform& Root() { return canvas->transform(); }
    engine::Transform& SafeArea() { return SafeAreaSingletone::Instance().transform(); }
    engine::Button& ButtonBox(const std::string& name, float x, float y, float w, float h) {
        engine::GameObject& go = Box(name, Root(), x, y, w, h);
        return go.AddComponent<engine::Button>();
    }

    engine::Canvas* canvas = nullptr;
};

}  // namespace atoll_test
