/*
 * Finds a canvas's place among nested canvases and sizes root canvases to the screen. Enabling
 * registers the canvas with the UISystem and fits it at once if it is a root; disabling
 * unregisters it. The fit takes its scale from an enabled CanvasScaler, whose calculation is also
 * defined here, or else keeps the stored factor.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Starts the search at the parent so that a canvas does not find itself.
Canvas* ParentCanvas(const Canvas& c) {
    Transform* p = c.transform().parent();
    return p ? p->gameObject().GetComponentInParent<Canvas>() : nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c)) c = p;
    return *c;
}

// Climbs until a canvas overrides sorting or has no canvas above it, so a root is returned
// whatever its flag says.
Canvas& Canvas::sortingCanvas() {
    Canvas* c = this;
    while (!c->overrideSorting) {
        Canvas* p = ParentCanvas(*c);
        if (!p) break;
        c = p;
    }
    return *c;
}

// The cast is unchecked: call this only when the object's transform is a RectTransform.
// FitToScreen tests for that itself.
RectTransform& Canvas::rectTransform() const { return static_cast<RectTransform&>(transform()); }

void Canvas::FitToScreen(const Vector2& size) {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt || !isRootCanvas()) return;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaleFactor_ = scaler->ComputeScale(size);
    const float s = scaleFactor_;
    // Compare first: setting equal values would mark the whole canvas for a layout rebuild.
    if (!(rt->localScale() == Vector3(s, s, s))) rt->SetLocalScale(Vector3(s, s, s));
    if (rt->anchorMin() != Vector2::zero() || rt->anchorMax() != Vector2::zero()) rt->SetAnchors(Vector2::zero(), Vector2::zero());
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot(Vector2(0.5f, 0.5f));
    // The rect is sized in canvas units and the local scale brings it back to pixels: 1080 x 1920
    // at scale 2 gives 540 x 960. With the anchors at zero and the pivot in the middle, the
    // position is half the screen in pixels.
    const Vector2 sizeDelta = size / s;
    if (rt->sizeDelta().x != sizeDelta.x || rt->sizeDelta().y != sizeDelta.y) rt->SetSizeDelta(sizeDelta);
    const Vector2 centre = size * 0.5f;
    if (rt->anchoredPosition().x != centre.x || rt->anchoredPosition().y != centre.y) rt->SetAnchoredPosition(centre);
}

void Canvas::OnEnable() {
    UISystem& ui = UISystem::Get();
    ui.Register(*this);
    if (isRootCanvas()) FitToScreen(ui.input().ScreenSize());
}

void Canvas::OnDisable() { UISystem::Get().Unregister(*this); }

float CanvasScaler::ComputeScale(const Vector2& screen) const {
    // Sizes of zero or less would break the division or the logarithm below, so they fall back to
    // the constant factor, or to 1 if that is not positive.
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f ||
        screen.x <= 0.0f || screen.y <= 0.0f)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Blending in log space makes a screen twice as wide and half as tall come out at 1.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // For a 2160 x 1920 screen against 1080 x 1920, the logs are 1 and 0: match 0 gives 2, match 1
    // gives 1, and 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
