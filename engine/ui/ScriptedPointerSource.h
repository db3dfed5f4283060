#pragma once
// A pointer source driven by code: tests and headless scripts press, move and release pointers
// between frames. A press and release made before the same frame are seen over two frames, so
// a tap is never lost.
#include <map>

#include "engine/ui/UIInputSource.h"

namespace engine {

class ScriptedPointerSource : public IUIInputSource {
public:
    static constexpr int kMouse = -1;

    void SetScreen(const Vector2& size) { screen_ = size; safeArea_ = Rect(Vector2::zero(), size); }
    void SetSafeArea(const Rect& area) { safeArea_ = area; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    void Press(int pointerId, const Vector2& position);
    void MoveTo(int pointerId, const Vector2& position);
    void Release(int pointerId);
    void Scroll(const Vector2& position, const Vector2& delta);
    bool IsPressed(int pointerId) const;

    Vector2 ScreenSize() const override { return screen_; }
    Rect SafeArea() const override { return safeArea_; }
    float DragThreshold() const override { return dragThreshold_; }
    void ReadPointers(std::vector<PointerInput>& out) override;

private:
    struct State {
        Vector2 position;
        bool pressed = false;
        bool reportedPressed = false;
        bool releasePending = false;
        Vector2 scroll;
    };
    std::map<int, State> pointers_;
    Vector2 screen_{1080.0f, 1920.0f};
    Rect safeArea_{0.0f, 0.0f, 1080.0f, 1920.0f};
    float dragThreshold_ = 10.0f;
};

}  // namespace engine
