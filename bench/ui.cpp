// The UI's per-frame work on a canvas of 300 graphics: a full layout rebuild (a scroll list of
// 30 rows, each a horizontal group of an icon, a label and a button with a caption and an
// image) and pointer raycasts; also a whole frame with a finger dragging over it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace {

using namespace engine;

// Builds the canvas that both benchmarks run on, in a runtime of its own. The content pointer
// refers to an object of that runtime, so it must not be used after rt is gone. The graphics
// counter is kept by hand while the tree is built and is only reported, so a change to the tree
// needs the same change to the counter.
struct UIBench {
    Runtime rt;
    RectTransform* content = nullptr;
    int graphics = 0;

    UIBench() {
        Debug::SetTerminalOutput(false);
        rt.world().RegisterScene("Bench", [](Scene&) {});
        rt.Boot("Bench");
        Screen::SetSize(1080, 1920);
        // BM_UILayoutAndRaycast dereferences EventSystem::current() without a check, so this
        // object has to exist before its loop.
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        Canvas& canvas = UI::CreateCanvas("Canvas");
        GameObject& view = UI::CreateUIObject("View", &canvas.transform());
        UI::Rect(view).StretchToParent();
        view.AddComponent<Image>();
        view.AddComponent<RectMask2D>();
        auto& scroll = view.AddComponent<ScrollRect>();
        GameObject& list = UI::CreateUIObject("Content", &UI::Rect(view));
        content = &UI::Rect(list);
        // Both anchors lie on the view's top edge and the pivot is at the top centre, so the list
        // is as wide as the view and grows downwards. Its height comes from the fitter: 30 rows of
        // 140 and 29 gaps of 8 make 4432 before padding, well past the screen's 1920, so there is
        // something to scroll.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        auto& column = list.AddComponent<VerticalLayoutGroup>();
        column.SetSpacing(8);
        column.childForceExpandHeight = false;
        list.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll.content = Ref<RectTransform>(*content);
        scroll.horizontal = false;
        graphics = 1;
        for (int r = 0; r < 30; ++r) {
            GameObject& row = UI::CreateUIObject("Row" + std::to_string(r), content);
            row.AddComponent<Image>();
            auto& h = row.AddComponent<HorizontalLayoutGroup>();
            h.SetPadding({10, 10, 10, 10});
            h.SetSpacing(10);
            row.AddComponent<LayoutElement>().SetPreferredHeight(140);
            for (int c = 0; c < 3; ++c) {
                GameObject& cell = UI::CreateUIObject("Cell" + std::to_string(c), &UI::Rect(row));
                cell.AddComponent<Image>();
                // Weights of 1, 2 and 3, so the group has to share out a row's spare width
                // unevenly.
                cell.AddComponent<LayoutElement>().SetFlexibleWidth(1.0f + c);
                for (int k = 0; k < 2; ++k) {
                    GameObject& leaf = UI::CreateUIObject("Leaf" + std::to_string(k), &UI::Rect(cell));
                    UI::Rect(leaf).StretchToParent();
                    if (k == 0) leaf.AddComponent<Text>().SetText("Caption " + std::to_string(r));
                    else leaf.AddComponent<Image>().raycastTarget = false;
                }
                if (c == 2) cell.AddComponent<Button>();
                // The cell's own image and its two leaves; with the row's image that makes 3 × 3 +
                // 1 = 10 graphics a row.
                graphics += 3;
            }
            graphics += 1;
        }
        // Graphics so far: 1 + 30 × 10 = 301.
        rt.Step(1.0f / 60.0f);
    }
};

void BM_UILayoutAndRaycast(benchmark::State& state) {
    UIBench b;
    std::vector<RaycastResult> hits;
    EventSystem& es = *EventSystem::current();
    float pad = 0.0f;
    for (auto _ : state) {
        // Something changed in the list: the whole list is laid out again.
        pad = pad == 0.0f ? 1.0f : 0.0f;
        // The padding goes 1, 0, 1, 0, so each pass sets a value different from the last one.
        b.content->GetComponent<VerticalLayoutGroup>()->SetPadding({pad, 0, 0, 0});
        LayoutRebuilder::ForceRebuildLayoutImmediate(*b.content);
        for (int i = 0; i < 4; ++i) {
            // The points run diagonally down the 1080 × 1920 screen: (100, 300), (350, 650), (600,
            // 1000) and (850, 1350). The hits vector is reused, so its memory can carry over
            // between casts.
            es.RaycastAll(Vector2(100.0f + 250.0f * i, 300.0f + 350.0f * i), hits);
            benchmark::DoNotOptimize(hits.data());
        }
    }
    state.counters["graphics"] = b.graphics;
}
BENCHMARK(BM_UILayoutAndRaycast);

void BM_UIFrameWithDrag(benchmark::State& state) {
    UIBench b;
    int frame = 0;
    for (auto _ : state) {
        // A finger pressed, dragged up the list and lifted every 30 frames.
        const int phase = frame++ % 30;
        // Phase 0 presses at y 400, phases 1 to 28 move from 420 to 960 and phase 29 lifts at 980,
        // so the finger travels an even 20 a frame. The touch is fed before Step, so that the
        // frame being timed has it to handle.
        if (phase == 0) InputFeed::TouchBegin(0, {540, 400});
        else if (phase < 29) InputFeed::TouchMove(0, {540, 400.0f + 20.0f * phase});
        else InputFeed::TouchEnd(0, {540, 980});
        b.rt.Step(1.0f / 60.0f);
    }
    state.counters["graphics"] = b.graphics;
}
BENCHMARK(BM_UIFrameWithDrag);

}  // namespace
