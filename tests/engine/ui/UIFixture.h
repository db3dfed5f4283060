#pragma once
// A runtime with an empty scene on a 1080 × 1920 screen, with helpers to build canvases and to
// press, move and release fingers through the input feed (each lands at the next frame).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"

namespace atoll_test {

// A rect's corners in screen pixels (under a screen-space canvas, world units are pixels).
inline engine::Rect ScreenRect(const engine::RectTransform& rt) {
    auto c = rt.GetWorldCorners();
    return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetTerminalOutput(false);
        logToken_ = engine::Debug::OnLogMessage().Add(
            [this](const std::string& m, const std::string&, engine::LogType t) { logs.emplace_back(t, m); });
        runtime = std::make_unique<engine::Runtime>();
        runtime->world().RegisterScene("Empty", [](engine::Scene&) {});
        runtime->Boot("Empty");
        SetScreen({1080.0f, 1920.0f});
    }
    void TearDown() override {
        runtime.reset();
        engine::Debug::OnLogMessage().Remove(logToken_);
        engine::Debug::SetTerminalOutput(true);
    }

    void SetScreen(engine::Vector2 size) { engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y)); }
    engine::Vector2 ScreenSize() { return engine::UISystem::Get().input().ScreenSize(); }
    void Press(int id, engine::Vector2 p) {
        engine::InputFeed::TouchBegin(id, p);
        fingers_[id] = p;
    }
    void MoveTo(int id, engine::Vector2 p) {
        engine::InputFeed::TouchMove(id, p);
        fingers_[id] = p;
    }
    void Release(int id) { engine::InputFeed::TouchEnd(id, fingers_[id]); }
    // The mouse as its own pointer (-1), hovering without a press.
    void Hover(engine::Vector2 p) {
        engine::Input::SetMouseAsTouch(false);
        engine::InputFeed::MouseMove(p);
    }
    void Frames(int n = 1) { runtime->RunFrames(n, 1.0f / 60.0f); }

    // A canvas that works in screen pixels (constant scale 1).
    engine::Canvas& PixelCanvas(const std::string& name, int order = 0) {
        engine::Canvas& c = engine::UI::CreateCanvas(name, order);
        c.GetComponent<engine::CanvasScaler>()->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
        c.FitToScreen(ScreenSize());
        return c;
    }
    // A child UI object anchored at the parent's bottom-left, covering the given pixel rect.
    engine::GameObject& Box(const std::string& name, engine::Transform& parent, float x, float y, float w, float h,
                            bool withImage = true) {
        engine::GameObject& go = engine::UI::CreateUIObject(name, &parent);
        auto& rt = engine::UI::Rect(go);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({w, h});
        rt.SetAnchoredPosition({x, y});
        if (withImage) go.AddComponent<engine::Image>();
        return go;
    }
    void Tap(engine::Vector2 p, int id = 0) {
        Press(id, p);
        Frames();
        Release(id);
        Frames();
    }
    int CountLogs(engine::LogType type) const {
        int n = 0;
        for (auto& l : logs) n += l.first == type;
        return n;
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::vector<std::pair<engine::LogType, std::string>> logs;

private:
    engine::EventToken logToken_ = 0;
    std::map<int, engine::Vector2> fingers_;
};

}  // namespace atoll_test
