#pragma once
// The input state of the current frame: built at FramePhase::Input from the events the platform
// (or a test) queued since, through InputFeed. On the desktop the mouse can stand in for touches:
// the left button is finger 0, the wheel pinches two fingers about the cursor, and dragging with
// the right button (or the left with Ctrl held) moves two fingers together.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Rect.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class InputSystem : public EngineSystem {
public:
    struct Event {
        enum class Kind { MouseMove, MouseButton, Wheel, Key, TouchBegin, TouchMove, TouchEnd, TouchCancel, Text };
        Kind kind = Kind::MouseMove;
        int code = 0;        // mouse button, key, or finger id
        bool down = false;   // mouse button and key
        Vector2 position;    // mouse and touch positions; wheel delta
        long dueFrame = 0;   // the input frame at which it applies
        std::string text;    // typed text (UTF-8)
    };

    void OnPhase(FramePhase phase, Runtime& runtime) override;

    // Queues an event for the Input phase `delayFrames` frames after the next one.
    void Queue(Event event, int delayFrames = 0);

    // Settings.
    bool mouseAsTouch = true;
    bool gestureEmulation = true;
    int pixelDragThreshold = 10;
    float pinchPixelsPerWheelStep = 20.0f;
    float pinchStartSpread = 200.0f;
    int pinchIdleFrames = 10;  // frames without wheel before the emulated pinch lifts
    float panSpread = 100.0f;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool hasSafeArea = false;
    Rect safeArea;

    // State of this frame.
    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 mousePosition() const { return mouse_; }
    Vector2 mouseScrollDelta() const { return scroll_; }
    bool Button(int b) const { return b >= 0 && b < 3 && buttons_[static_cast<std::size_t>(b)]; }
    bool ButtonDown(int b) const { return b >= 0 && b < 3 && buttonsDown_[static_cast<std::size_t>(b)]; }
    bool ButtonUp(int b) const { return b >= 0 && b < 3 && buttonsUp_[static_cast<std::size_t>(b)]; }
    bool Key(KeyCode k) const { return keys_[Index(k)]; }
    bool KeyDown(KeyCode k) const { return keysDown_[Index(k)]; }
    bool KeyUp(KeyCode k) const { return keysUp_[Index(k)]; }
    bool anyKey() const;
    bool anyKeyDown() const;
    // What was typed this frame, in order: text as UTF-8, a Backspace key as '\b', Return and
    // the keypad's Enter as '\n'.
    const std::string& inputString() const { return inputString_; }

private:
    enum class Gesture { None, MouseTouch, Pinch, Pan };
    static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
    void BeginFrame();
    void Apply(const Event& e);
    void ApplyMouse(const Event& e);
    void ApplyWheel(float delta);
    void TouchBegin(int id, const Vector2& p);
    void TouchMove(int id, const Vector2& p);
    void TouchEnd(int id, const Vector2& p, bool canceled);
    Touch* Find(int id);
    bool ReleasesWhatWasPressedThisFrame(const Event& e);
    bool ControlHeld() const { return Key(KeyCode::LeftControl) || Key(KeyCode::RightControl); }

    long frame_ = 0;
    std::deque<Event> pending_;
    std::vector<Touch> touches_;
    Vector2 mouse_;
    Vector2 scroll_;
    std::string inputString_;
    std::array<bool, 3> buttons_{}, buttonsDown_{}, buttonsUp_{};
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keys_{}, keysDown_{}, keysUp_{};
    Gesture gesture_ = Gesture::None;
    float pinchSpread_ = 0.0f;
    float pinchPending_ = 0.0f;  // wheel movement waiting for the frame after the fingers landed
    int pinchIdle_ = 0;
    Vector2 pinchCentre_;
    // Taps: a touch beginning soon after and near the last one's end counts up.
    float lastTapTime_ = -1.0f;
    Vector2 lastTapPosition_;
    int lastTapCount_ = 0;
};

}  // namespace engine
