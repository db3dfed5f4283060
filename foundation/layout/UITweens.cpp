/*
 * Builds tweens from a getter, a setter, an end value and a duration, one function for each UI
 * property. The lambdas hold a Ref instead of the raw reference, because the tween can outlive the
 * component. Once the component is gone, the getter returns a neutral value and the setter does
 * nothing.
 */
#include "foundation/layout/UITweens.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace UITweens {

using engine::Ref;
using engine::tween::Tween;

// Changes the group's single alpha and leaves the colours of the graphics under it alone.
Tween Fade(engine::CanvasGroup& group, float endAlpha, float duration) {
    Ref<engine::CanvasGroup> r(group);
    return engine::tween::To([r] { return r ? r->alpha : 0.0f; }, [r](float a) { if (r) r->alpha = a; }, endAlpha, duration)
        .SetTarget(group);
}

Tween Fade(engine::Graphic& graphic, float endAlpha, float duration) {
    Ref<engine::Graphic> r(graphic);
    return engine::tween::To([r] { return r ? r->color().a : 0.0f; },
                             [r](float a) {
                                 if (!r) return;
                                 // The colour is read afresh at each step and only its alpha
                                 // replaced, so a change of red, green or blue made meanwhile is
                                 // kept.
                                 engine::Color c = r->color();
                                 c.a = a;
                                 r->SetColor(c);
                             },
                             endAlpha, duration)
        .SetTarget(graphic);
}

// Moves all four channels, alpha included, so running it together with Fade on the same graphic
// makes both write the alpha.
Tween Colour(engine::Graphic& graphic, const engine::Color& end, float duration) {
    Ref<engine::Graphic> r(graphic);
    return engine::tween::To([r] { return r ? r->color() : engine::Color(); }, [r](const engine::Color& c) { if (r) r->SetColor(c); },
                             end, duration)
        .SetTarget(graphic);
}

Tween VerticalNormalizedPosition(engine::ScrollRect& scroll, float end, float duration) {
    Ref<engine::ScrollRect> r(scroll);
    return engine::tween::To([r] { return r ? r->verticalNormalizedPosition() : 0.0f; },
                             [r](float v) { if (r) r->SetVerticalNormalizedPosition(v); }, end, duration)
        .SetTarget(scroll);
}

Tween SizeDelta(engine::RectTransform& rect, const engine::Vector2& end, float duration) {
    Ref<engine::RectTransform> r(rect);
    return engine::tween::To([r] { return r ? r->sizeDelta() : engine::Vector2(); },
                             [r](const engine::Vector2& v) { if (r) r->SetSizeDelta(v); }, end, duration)
        .SetTarget(rect);
}

// Goes through SetValue, so the slider's own handling of a new value applies at each step.
Tween Value(engine::Slider& slider, float end, float duration) {
    Ref<engine::Slider> r(slider);
    return engine::tween::To([r] { return r ? r->value() : 0.0f; }, [r](float v) { if (r) r->SetValue(v); }, end, duration)
        .SetTarget(slider);
}

}  // namespace UITweens
