#pragma once
// The UI's engine system. In the early-update phase of every frame it fits the root canvases
// to the screen, rebuilds marked layouts, then lets the current EventSystem turn pointer input
// into UI events. It also owns the input source and the list of live canvases.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/ui/UIInputSource.h"

namespace engine {

class Canvas;
class RectTransform;

class UISystem : public EngineSystem {
public:
    UISystem();
    static UISystem& Get();

    void OnPhase(FramePhase phase, Runtime& runtime) override;
    void OnSceneChanged(Runtime& runtime) override;

    // The pointer source; engine/input unless another was installed (nothing restores it).
    IUIInputSource& input() { return *input_; }
    void SetInput(std::shared_ptr<IUIInputSource> input);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Live, enabled canvases, ordered bottom to top (sorting order, then hierarchy order).
    std::vector<Canvas*> SortedCanvases();
    // Fits every root canvas to the current screen.
    void UpdateCanvases();

    void MarkLayout(RectTransform& root);
    void RebuildLayouts();
    bool rebuilding() const { return rebuilding_; }
    void SetRebuilding(bool on) { rebuilding_ = on; }

private:
    std::shared_ptr<IUIInputSource> input_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<RectTransform>> dirty_;
    bool rebuilding_ = false;
};

}  // namespace engine
