#pragma once
// Layout rebuilds. Changes mark the layout root they belong to; the UI system rebuilds every
// marked root once a frame in the early-update phase, before pointer events are handled, so
// handlers see finished rects. ForceRebuildLayoutImmediate rebuilds at once.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Rebuilds the roots marked so far; the UI system calls it once a frame.
    static void RebuildMarked();
    // True during a rebuild: rect changes made by controllers mark nothing.
    static bool rebuilding();
    // The object has a live ILayoutIgnorer that asks to be left out of its parent's layout.
    static bool IgnoresLayout(const RectTransform& rect);
};

// Sizes an element reports through its ILayoutElement components.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

}  // namespace engine
