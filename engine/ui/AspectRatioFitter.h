#pragma once
// Keeps its own rect at an aspect ratio (width ÷ height): one side follows the other, or the
// rect fits inside or covers its parent, centred on its anchors.
#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class AspectRatioFitter : public Component, public ILayoutSelfController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode aspectMode() const { return aspectMode_; }
    void SetAspectMode(AspectMode m);
    float aspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(float r);

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override {}
    // Applies the ratio now; also done at each layout rebuild and whenever the parent resizes.
    void UpdateRect();

protected:
    void OnEnable() override;
    void Update() override;

private:
    AspectMode aspectMode_ = AspectMode::None;
    float aspectRatio_ = 1.0f;
    unsigned seenParentVersion_ = ~0u;
};

}  // namespace engine
