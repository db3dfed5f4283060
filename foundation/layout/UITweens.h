#pragma once
// Tween shortcuts for UI properties: each tween targets the component that owns the property,
// so tween::KillAll(component) finds it and it ends quietly when the component is destroyed.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tweens.h"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
class ScrollRect;
class Slider;
}  // namespace engine

namespace UITweens {

engine::tween::Tween Fade(engine::CanvasGroup& group, float endAlpha, float duration);
// The graphic's alpha only; its colour stays.
engine::tween::Tween Fade(engine::Graphic& graphic, float endAlpha, float duration);
engine::tween::Tween Colour(engine::Graphic& graphic, const engine::Color& end, float duration);
engine::tween::Tween VerticalNormalizedPosition(engine::ScrollRect& scroll, float end, float duration);
engine::tween::Tween SizeDelta(engine::RectTransform& rect, const engine::Vector2& end, float duration);
engine::tween::Tween Value(engine::Slider& slider, float end, float duration);

}  // namespace UITweens
