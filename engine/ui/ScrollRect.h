#pragma once
// A scroll view: content moved inside a viewport by dragging, the wheel or code, with inertia
// (velocity decays by decelerationRate per second), and an elastic or hard stop at the edges.
// normalizedPosition is 0 at the left/bottom and 1 at the right/top of the content.
// onValueChanged is raised when the position changes: at once for writes from code, and in
// LateUpdate for drags, inertia and layout changes. A write made from inside its own handler
// moves the content but raises nothing further, so a handler that corrects the position never
// recurses.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the scroll view's own rect when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;       // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(const Vector2& v) { velocity_ = v; }
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity_ = Vector2::zero(); }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(const Vector2& v);
    float horizontalNormalizedPosition() const { return GetNormalized(0); }
    float verticalNormalizedPosition() const { return GetNormalized(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

    RectTransform* viewRect() const;
    // Content and view boxes in the view's local space (min, max corners).
    void GetBounds(Vector2& viewMin, Vector2& viewMax, Vector2& contentMin, Vector2& contentMax) const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    float GetNormalized(int axis) const;
    void SetNormalized(float value, int axis);
    void SetContentAnchoredPosition(Vector2 position);
    Vector2 CalculateOffset(const Vector2& delta) const;
    void RaiseIfChanged();

    Vector2 velocity_;
    bool dragging_ = false;
    bool notifying_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStart_;
    Vector2 prevPosition_;
    Vector2 lastRaised_;
};

}  // namespace engine
