/*
 * Computes and applies automatic layout for rows, columns and grids, and resizes objects to their
 * content or to an aspect ratio. A group first collects its children in the horizontal input pass,
 * and the later passes reuse that list and the totals stored per axis. Axis 0 is horizontal and
 * axis 1 vertical, with vertical positions measured downwards from the top edge. Widths must be
 * settled before vertical inputs are computed, because a flexible grid derives its row count from
 * its width. The setters only mark the layout for a rebuild, while the aspect fitter changes its
 * rect directly.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// ---- LayoutGroup ---------------------------------------------------------------------------

void LayoutGroup::SetDirty() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The stored pointers are raw, so the list is rebuilt from the current hierarchy here, before
    // any pass that reads it.
    rectChildren_.clear();
    for (Transform* child : transform().children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (rt && rt->gameObject().activeInHierarchy() && !LayoutRebuilder::IgnoresLayout(*rt)) rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// Reads the anchor value as a cell in rows of three: value 5 gives 5 % 3 = 2, so 1.0 across, and 5
// / 3 = 1, so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Places a block of content inside the padding. With size 200, padding 10 on both sides, content
// 100 and centre alignment, the surplus is 80 and the start is 10 + 40 = 50. Content that is too
// large gives a negative surplus, so centred content overflows both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + PaddingOnAxis(axis);
    const float available = rectTransform().rect().size()[axis];
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    Vector2 aMin = child.anchorMin(), aMax = child.anchorMax();
    // Both anchors meet at the left or top edge, so sizeDelta is the child's size on this axis and
    // pos is a distance from that edge.
    aMin[axis] = aMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchors(aMin, aMax);
    Vector2 ap = child.anchoredPosition();
    const float size = child.sizeDelta()[axis];
    // The anchored position refers to the pivot, and y points up: pos 10, height 20 and pivot 0.5
    // give -10 - 10 = -20.
    ap[axis] = axis == 0 ? pos + size * child.pivot()[axis] : -pos - size * (1.0f - child.pivot()[axis]);
    child.SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// ---- Horizontal and vertical ---------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool control, bool expand,
                                                    float& min, float& preferred, float& flexible) const {
    // A child the group does not control keeps its size, which counts as both minimum and
    // preferred. Forced expansion can still widen its slot, though not the child itself.
    if (!control) {
        min = preferred = child.sizeDelta()[axis];
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = PaddingOnAxis(axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    // True when the axis runs across the stacking direction: the width of a column or the height
    // of a row.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        // Across the stack the largest child decides; along it sizes add up. Three children of 50
        // with spacing 10 and total padding 20 give 20 + 3 * 60 - 10 = 190.
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after the last child as well. An empty group added none, so it must
    // keep its bare padding.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Relies on CalcAlongAxis having stored the totals for the same axis; they decide how space is
// shared along the stack.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform().rect().size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    if (alongOtherAxis) {
        const float inner = size - PaddingOnAxis(axis);
        for (RectTransform* child : rectChildren()) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // A flexible child may fill the inner space, others stop at their preferred size. With
            // inner 180, minimum 50 and preferred 100 the result is 100, or 180 if flexible. The
            // inner max keeps the upper bound from falling below the lower one, which std::clamp
            // requires.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (control) SetChildAlongAxis(*child, axis, start, required);
            else SetChildAlongAxis(*child, axis, start + (required - child->sizeDelta()[axis]) * alignment);
        }
        return;
    }
    float pos = axis == 0 ? padding().left : padding().top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // Without flexible children the whole block is aligned in the surplus; otherwise they
        // absorb it and the block starts at the padding. The stored total includes padding and
        // GetStartOffset adds it again, hence the subtraction.
        if (GetTotalFlexibleSize(axis) == 0.0f) pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - PaddingOnAxis(axis));
        else flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // Below the preferred total, children shrink together towards their minimums. Size 150 between
    // minimum 100 and preferred 200 gives 0.5, so each child lands halfway. Equal totals are
    // skipped to avoid dividing by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control) SetChildAlongAxis(*child, axis, pos, childSize);
        else SetChildAlongAxis(*child, axis, pos + (childSize - child->sizeDelta()[axis]) * alignment);
        pos += childSize + spacing_;
    }
}

// ---- Grid ----------------------------------------------------------------------------------

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call must come first, since the child count below comes from the list it fills.
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        minColumns = preferredColumns = (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
    } else {
        // Prefers a roughly square grid, so 7 children ask for 3 columns, while the minimum stays
        // at 1.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    // Each column brings one gap, so the last one is taken off again. The -1 leaves flexible size
    // unset.
    SetLayoutInputForAxis(padding().horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          padding().horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren().size());
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = std::max(1, constraintCount);
    } else {
        // Uses the width already applied in the horizontal pass. Adding one spacing offsets the
        // gap the last cell does not need: width 320 without padding, cells of 100 and spacing 10
        // give 330 / 110 = 3 columns. The 0.001 keeps rounding error from losing a column that
        // fits exactly.
        const float width = rectTransform().rect().width;
        const int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + spacing.x + 0.001f) /
                                                                       (cellSize.x + spacing.x))));
        minRows = (n + cellCountX - 1) / cellCountX;
    }
    const float h = padding().vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(h, h, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    // Sizes are set in the horizontal pass, positions in the vertical one, as both need the width.
    if (axis == 0) {
        for (RectTransform* c : children) {
            c->SetAnchors({0, 1}, {0, 1});
            c->SetSizeDelta(cellSize);
        }
        return;
    }
    const int n = static_cast<int>(children.size());
    const Vector2 size = rectTransform().rect().size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount);
        cellCountY = (n + cellCountX - 1) / cellCountX;
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount);
        cellCountX = (n + cellCountY - 1) / cellCountY;
    } else {
        cellCountX = cellSize.x + spacing.x <= 0 ? std::numeric_limits<int>::max()
                                                  : std::max(1, static_cast<int>(std::floor((size.x - padding().horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0 ? std::numeric_limits<int>::max()
                                                  : std::max(1, static_cast<int>(std::floor((size.y - padding().vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    // Odd corner values mirror the columns and values from 2 up mirror the rows.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Capacity is cut down to the cells in use, so alignment works on the occupied block: room
        // for 10 columns with 3 children gives 3.
        actualX = std::clamp(cellCountX, 1, std::max(1, n));
        actualY = std::clamp(cellCountY, 1, std::max(1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, n));
        actualX = std::clamp(cellCountX, 1, std::max(1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis));
    }
    const Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            // With 3 cells per row, child 4 lands at column 1, row 1; vertical filling swaps the
            // two roles.
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors within the occupied cells, so with 3 columns, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

// ---- Elements and fitters ------------------------------------------------------------------

void LayoutElement::SetDirty() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::OnEnable() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::Fit(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // Unconstrained leaves this axis to whatever else sets it.
    if (!rt || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void AspectRatioFitter::SetAspectMode(AspectMode m) {
    aspectMode_ = m;
    UpdateRect();
}

void AspectRatioFitter::SetAspectRatio(float r) {
    // The lower bound keeps the ratio positive, as UpdateRect divides by it.
    aspectRatio_ = r > 0.001f ? r : 0.001f;
    UpdateRect();
}

void AspectRatioFitter::OnEnable() { UpdateRect(); }

void AspectRatioFitter::Update() {
    auto* parent = dynamic_cast<RectTransform*>(transform().parent());
    // Polls the parent's version instead of recomputing on each update; UpdateRect records the
    // version it worked from.
    if (parent && parent->rectVersion() != seenParentVersion_) UpdateRect();
}

void AspectRatioFitter::UpdateRect() {
    // Changes made while inactive are only stored; OnEnable applies them later.
    if (!isActiveAndEnabled()) return;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return;
    auto* parent = dynamic_cast<RectTransform*>(rt->parent());
    if (parent) seenParentVersion_ = parent->rectVersion();
    switch (aspectMode_) {
        case AspectMode::None: break;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt->rect().width / aspectRatio_);
            break;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt->rect().height * aspectRatio_);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const Vector2 ps = parent ? parent->rect().size() : Vector2::zero();
            // Starts from the parent's full height. For a 400 by 200 parent and ratio 1 this is
            // 200 by 200: fitting keeps it, while enveloping switches to the width and gets 400 by
            // 400.
            Vector2 size(ps.y * aspectRatio_, ps.y);
            const bool tooWide = size.x > ps.x;
            // Fitting keeps inside the parent: shrink to its width; enveloping covers it: grow to it.
            if ((aspectMode_ == AspectMode::FitInParent) == tooWide) size = Vector2(ps.x, ps.x / aspectRatio_);
            rt->SetAnchors(Vector2::zero(), Vector2::one());
            rt->SetAnchoredPosition(Vector2::zero());
            // With anchors stretched over the parent, sizeDelta is the difference from the
            // parent's size, so 200 in a parent of 400 is stored as -200.
            rt->SetSizeDelta(size - ps);
            break;
        }
    }
}

}  // namespace engine
