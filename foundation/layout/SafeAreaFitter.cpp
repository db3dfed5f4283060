#include "foundation/layout/SafeAreaFitter.h"

#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

void SafeAreaFitter::Fit() {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rect) return;
    rect->SetSizeDelta({0.0f, 0.0f});
    const engine::Rect safe = engine::Screen::safeArea();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // A screen of no size (before the platform reports one) has no safe area to fit.
    if (width <= 0.0f || height <= 0.0f) return;
    rect->SetAnchors({safe.x / width, safe.y / height}, {(safe.x + safe.width) / width, (safe.y + safe.height) / height});
}
