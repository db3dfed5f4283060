/*
 * Keeps a UI rect and its transform's local position in step with the anchors, pivot, size delta
 * and anchored position. Setters store their values and call Changed(), which recalculates at once
 * and then marks layouts. Control also runs the other way: when the plain transform moves or gets
 * a new parent, OnTransformChanged() works the anchored position back out. appliedLocal_ and
 * knownParent_ record what was last seen, so that the two directions can be told apart.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// knownParent_ is not copied and starts null, so a copy that has a parent at its next transform
// notification takes the new-parent path.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      anchoredPosition_(other.anchoredPosition_),
      rect_(other.rect_),
      appliedLocal_(other.appliedLocal_) {}

void RectTransform::SetAnchorMin(const Vector2& v) { anchorMin_ = v; Changed(); }
void RectTransform::SetAnchorMax(const Vector2& v) { anchorMax_ = v; Changed(); }
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}
void RectTransform::SetPivot(const Vector2& v) { pivot_ = v; Changed(); }
void RectTransform::SetSizeDelta(const Vector2& v) { sizeDelta_ = v; Changed(); }
void RectTransform::SetAnchoredPosition(const Vector2& v) { anchoredPosition_ = v; Changed(); }

// Moves the bottom-left corner while offsetMax() stays put. With size 100, pivot 0.5 and position
// 0, changing the minimum from -50 to -30 gives d = 20, size 80 and position 10, so the maximum is
// still 50.
void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += Vector2::Scale(d, Vector2::one() - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += Vector2::Scale(d, pivot_);
    Changed();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect& r = rect_;
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Matrix4x4& m = localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    // The anchors already contribute their share of the parent: for size 300 in a 400 wide parent
    // with anchors 0.25 and 0.75, the delta is 300 - 200 = 100.
    sizeDelta_[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    // The position is that of the pivot, measured from the edge. From the right with inset 10,
    // size 100 and pivot 0.5 it is -60, which puts the right side at -10.
    anchoredPosition_[i] = fromEnd ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    Changed();
}

void RectTransform::StretchToParent() {
    anchorMin_ = Vector2::zero();
    anchorMax_ = Vector2::one();
    sizeDelta_ = Vector2::zero();
    anchoredPosition_ = Vector2::zero();
    Changed();
}

Rect RectTransform::ParentRect() const {
    if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect_;
    return Rect{};
}

// The point in the parent's space that anchoredPosition_ is measured from: the pivot's fraction of
// the way between the two anchors.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return pr.min() + Vector2::Scale(pr.size(), a);
}

void RectTransform::Changed() {
    Recalculate();
    if (!LayoutRebuilder::rebuilding()) {
        MarkParentLayout();
        LayoutRebuilder::MarkLayoutForRebuild(*this);
    }
}

void RectTransform::MarkParentLayout() {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) LayoutRebuilder::MarkLayoutForRebuild(*p);
}

void RectTransform::Recalculate() {
    // Reads the parent's stored rect, so the parent must be up to date first; the recursion below
    // keeps that order.
    const Rect pr = ParentRect();
    Vector2 size = Vector2::Scale(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    Rect r(-Vector2::Scale(size, pivot_), size);
    Vector2 local = AnchorReference(pr) + anchoredPosition_;
    const bool resized = !(r == rect_);
    if (resized) {
        rect_ = r;
        ++rectVersion_;
    }
    // Recorded before SetLocalPosition() so that later notifications are not mistaken for a new
    // parent.
    knownParent_ = parent();
    Vector3 lp = localPosition();
    if (lp.x != local.x || lp.y != local.y) {
        appliedLocal_ = local;
        // Makes OnTransformChanged() ignore the move made here, which would otherwise be fed back
        // into anchoredPosition_.
        applying_ = true;
        SetLocalPosition(Vector3(local.x, local.y, lp.z));
        applying_ = false;
        ++rectVersion_;
    }
    appliedLocal_ = local;
    // Children derive their placement from this rect, not from its position, so a plain move needs
    // no recursion.
    if (resized)
        for (Transform* child : children())
            if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Recalculate();
}

void RectTransform::OnTransformChanged() {
    if (applying_) return;
    Vector3 lp = localPosition();
    const bool moved = lp.x != appliedLocal_.x || lp.y != appliedLocal_.y;
    if (parent() != knownParent_) {
        // A new parent: keep the world place when the reparenting kept it, else the anchored values.
        knownParent_ = parent();
        if (moved) anchoredPosition_ = Vector2(lp.x, lp.y) - AnchorReference(ParentRect());
        Recalculate();
        if (!LayoutRebuilder::rebuilding()) {
            MarkParentLayout();
            LayoutRebuilder::MarkLayoutForRebuild(*this);
        }
    } else if (moved) {
        // Moved through the plain transform API (tweens do): follow it.
        anchoredPosition_ = Vector2(lp.x, lp.y) - AnchorReference(ParentRect());
        // Accepts the outside move as the applied position. No layout is marked on this path,
        // unlike in Changed().
        appliedLocal_ = Vector2(lp.x, lp.y);
        ++rectVersion_;
    }
}

// Showing or hiding an element changes what its parent has to arrange, so the parent is marked.
void RectTransform::OnEnable() { MarkParentLayout(); }
void RectTransform::OnDisable() { MarkParentLayout(); }

}  // namespace engine
