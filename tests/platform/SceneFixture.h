/*
 * Gives a test a booted runtime with an empty scene and a known screen size, so that what it adds
 * lands on predictable pixels. SetUp builds the runtime, the Add helpers put objects into the
 * scene, and Frames advances it by fixed steps. A derived fixture chooses between headless and
 * windowed before calling this SetUp.
 */
#pragma once
// A runtime on a 540 × 960 screen with helpers that place cameras, primitives and UI rects at
// known pixels, for the draw-list tests and the window tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace atoll_test {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        // Silenced before the runtime exists, so that boot messages stay out of the test output as
        // well.
        engine::Debug::SetTerminalOutput(false);
        engine::RuntimeOptions options;
        options.headless = headless;
        runtime = std::make_unique<engine::Runtime>(options);
        // Boot is given this scene by name, so it has to be registered first.
        runtime->world().RegisterScene("Empty", [](engine::Scene&) {});
        runtime->Boot("Empty");
        engine::Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override {
        // The runtime goes before terminal output returns, which keeps its shutdown quiet.
        // Resetting an empty pointer is harmless when a derived SetUp skipped early.
        runtime.reset();
        engine::Debug::SetTerminalOutput(true);
    }

    // A camera at z = -10 looking down +Z.
    engine::Camera& AddCamera(const std::string& name, const engine::Color& background, float depth = 0) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(engine::Vector3(0, 0, -10));
        auto& cam = go.AddComponent<engine::Camera>();
        cam.clearFlags = engine::CameraClearFlags::SolidColor;
        cam.backgroundColor = background;
        cam.depth = depth;
        return cam;
    }
    engine::MeshRenderer& AddMesh(const std::string& name, engine::PrimitiveMesh mesh, const engine::Vector3& pos,
                                  const engine::Color& color, float scale = 1) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(pos);
        go.transform().SetLocalScale(engine::Vector3(scale, scale, scale));
        auto& mr = go.AddComponent<engine::MeshRenderer>();
        mr.mesh = mesh;
        // Each mesh gets a material of its own, so recolouring one leaves the others alone.
        mr.sharedMaterial = std::make_shared<engine::Material>(name, color);
        return mr;
    }
    // A canvas of one pixel per unit.
    engine::Canvas& AddCanvas(const std::string& name, int order = 0) {
        engine::Canvas& c = engine::UI::CreateCanvas(name, order);
        auto* scaler = c.GetComponent<engine::CanvasScaler>();
        // With a constant pixel size and a canvas fitted to 540 x 960, one unit is one pixel.
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
        c.FitToScreen(engine::Vector2(kWidth, kHeight));
        return c;
    }
    // A UI object covering screen pixels [x, x+w) × [y, y+h) of a pixel-per-unit canvas.
    engine::GameObject& AddRect(const std::string& name, engine::Transform& parent, float x, float y, float w, float h) {
        auto& go = engine::UI::CreateUIObject(name, &parent);
        auto& rt = engine::UI::Rect(go);
        // Anchors and pivot all sit at the lower left, so the position is the rect's own
        // lower-left corner measured from the parent's. For example x = 10, y = 20, w = 100, h =
        // 50 covers [10, 110) x [20, 70), provided the parent starts at the screen's origin.
        rt.SetAnchors(engine::Vector2(0, 0), engine::Vector2(0, 0));
        rt.SetPivot(engine::Vector2(0, 0));
        rt.SetSizeDelta(engine::Vector2(w, h));
        rt.SetAnchoredPosition(engine::Vector2(x, y));
        return go;
    }
    engine::Image& AddImage(const std::string& name, engine::Transform& parent, float x, float y, float w, float h,
                            const engine::Color& color) {
        auto& img = AddRect(name, parent, x, y, w, h).AddComponent<engine::Image>();
        img.SetColor(color);
        return img;
    }
    // The step is fixed, so 60 frames are one second of game time whatever the machine's speed.
    void Frames(int n = 1) { runtime->RunFrames(n, 1.0f / 60.0f); }

    // Read once, in SetUp; changing it afterwards has no effect on the runtime already built.
    bool headless = true;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace atoll_test
