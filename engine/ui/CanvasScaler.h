#pragma once
// Sets its canvas's scale factor from the screen size: a constant factor, or scaled against a
// reference resolution, matching the width (0), the height (1) or a log-space blend between.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    float ComputeScale(const Vector2& screen) const;
};

}  // namespace engine
