#pragma once
// The placement of a UI element: a rectangle positioned against its parent's rectangle by
// anchors, a pivot, a size delta and an anchored position. The transform's local position is
// derived from those and kept in step whenever the element or its parent's rect changes.
#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    // Moves the rect: the anchored position is kept and the rect shifts around the pivot.
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);

    // Edges of the rect relative to the anchors: min = bottom-left, max = top-right.
    Vector2 offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
    Vector2 offsetMax() const { return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_); }
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);

    // The rect in local space, the pivot at the origin.
    Rect rect() const { return rect_; }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rect to one parent edge, `inset` from it, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Covers the parent exactly: anchors (0,0)-(1,1), no offsets.
    void StretchToParent();

    // Changed whenever the rect's size or position against the parent changes.
    unsigned rectVersion() const { return rectVersion_; }
    // Re-derives the rect and local position from the parent, and the children's after it.
    void Recalculate();

protected:
    void OnTransformChanged() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void Changed();
    void MarkParentLayout();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    Vector2 appliedLocal_{0.0f, 0.0f};   // the local x, y this rect last set
    const Transform* knownParent_ = nullptr;
    unsigned rectVersion_ = 0;
    bool applying_ = false;
};

}  // namespace engine
