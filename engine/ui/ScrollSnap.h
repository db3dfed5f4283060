#pragma once
// A carousel over a ScrollRect on the same object: the content's active children are the items.
// When a drag ends it glides to the item nearest the view's centre (a fast swipe goes on to the
// next item in its direction) and, once settled on an item other than the last one reported,
// raises onItemSelected with its index. ScrollToIndex glides (or jumps) there from code.
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect;
class RectTransform;

class ScrollSnap : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Axis axis = Axis::Horizontal;
    float snapSpeed = 12.0f;             // larger settles faster (exponential approach per second)
    float swipeVelocity = 800.0f;        // average content speed over a drag (pixels per second) that counts as a swipe
    UIEvent<int> onItemSelected;

    int currentIndex() const { return current_; }
    int itemCount() const;
    bool snapping() const { return snapping_; }
    void ScrollToIndex(int index, bool animate = true);
    void Next() { ScrollToIndex(current_ + 1); }
    void Previous() { ScrollToIndex(current_ - 1); }
    // The item whose centre is nearest the view's centre.
    int NearestIndex() const;

    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* Item(int index) const;
    // The content offset along the axis that centres the item in the view.
    float CentringDelta(int index) const;
    void Settle();

    float dragStartPosition_ = 0.0f;
    float dragStartTime_ = 0.0f;
    int current_ = 0;
    int reported_ = -1;
    bool snapping_ = false;
};

}  // namespace engine
