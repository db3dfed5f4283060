// The renderer's CPU side: building one frame's draw lists for 500 mesh renderers and 300 UI
// graphics (images, labels, a masked panel, fading groups) under one camera and two canvases.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/DrawListBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

// Fills a scene with a camera, a light, 500 meshes and two canvases, then times turning it into
// one frame's draw lists. Each canvas has 10 panels of 14 items, which with the panels themselves
// makes 300 graphics. The runtime boots and steps once before the loop; the loop then calls the
// builder alone, on an unchanged scene and with one reused list. The sizes of the last list become
// counters, so a change in time can be compared with a change in the amount of work.
void BuildScene(Scene&) {
    auto& cam = GameObject::Create("Camera");
    cam.transform().SetPosition(Vector3(0, 20, -30));
    cam.transform().SetRotation(Quaternion::Euler(30, 0, 0));
    cam.AddComponent<Camera>();
    GameObject::Create("Sun").AddComponent<Light>();
    auto shared = std::make_shared<Material>("Ground", Color::green());
    auto glass = std::make_shared<Material>("Glass", Color(1, 1, 1, 0.5f));
    for (int i = 0; i < 500; ++i) {
        auto& go = GameObject::Create("Mesh" + std::to_string(i));
        // A grid 25 wide and 20 deep: mesh 30 stands at x = 5 - 12 = -7 and z = 1.
        go.transform().SetPosition(Vector3(static_cast<float>(i % 25) - 12, 0, static_cast<float>(i / 25)));
        auto& mr = go.AddComponent<MeshRenderer>();
        mr.mesh = static_cast<PrimitiveMesh>(i % 6);
        // 50 meshes share the half-transparent material and 450 the opaque one, so both lists of a
        // pass have something to hold.
        mr.sharedMaterial = i % 10 == 0 ? glass : shared;
    }
    for (int c = 0; c < 2; ++c) {
        Canvas& canvas = UI::CreateCanvas("Canvas" + std::to_string(c), c);
        for (int p = 0; p < 10; ++p) {
            auto& panel = UI::CreateUIObject("Panel", &canvas.transform());
            UI::Rect(panel).SetSizeDelta(Vector2(400, 300));
            panel.AddComponent<Image>();
            // Panels 0, 3, 6 and 9 are masked and the even ones fade, so 0 and 6 do both while 1,
            // 5 and 7 do neither.
            if (p % 3 == 0) panel.AddComponent<RectMask2D>();
            if (p % 2 == 0) panel.AddComponent<CanvasGroup>().alpha = 0.8f;
            for (int k = 0; k < 14; ++k) {
                auto& item = UI::CreateUIObject("Item", &panel.transform());
                UI::Rect(item).SetAnchoredPosition(Vector2(static_cast<float>(k * 20), 0));
                // Items 0, 4, 8 and 12 are labels, which gives 80 texts over the 20 panels; the
                // bold tags give the text markup to deal with.
                if (k % 4 == 0) item.AddComponent<Text>().SetText("Level <b>" + std::to_string(k) + "</b>");
                else item.AddComponent<Image>().SetColor(Color(0.1f * static_cast<float>(k % 10), 0.5f, 0.5f, 1));
            }
        }
    }
}

void BM_BuildFrameDrawList(benchmark::State& state) {
    Debug::SetTerminalOutput(false);
    Runtime runtime;
    runtime.world().RegisterScene("Bench", BuildScene);
    runtime.Boot("Bench");
    Screen::SetSize(540, 960);
    runtime.Step(1.0f / 60.0f);
    FrameDrawList list;
    for (auto _ : state) {
        DrawListBuilder::Build(list);
        benchmark::DoNotOptimize(list.uiVertices.data());
    }
    // Counts the first pass alone, and reports zero when there is no pass to index.
    state.counters["meshes"] = static_cast<double>(list.passes.empty() ? 0 : list.passes[0].opaque.size() + list.passes[0].transparent.size());
    state.counters["uiBatches"] = static_cast<double>(list.uiBatches.size());
    state.counters["uiQuads"] = static_cast<double>(list.uiQuadCount());
    state.counters["texts"] = static_cast<double>(list.texts.size());
}
BENCHMARK(BM_BuildFrameDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
