#pragma once
// What the UI reads each frame: the screen, its safe area, the drag threshold, the state of
// every pointer and what was typed. The default reads engine/input (InputPointerSource); tests may install their own.
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// One pointer this frame. Touches have ids 0 and up; the mouse's left button is -1.
struct PointerInput {
    int pointerId = 0;
    Vector2 position;
    bool pressed = false;
    bool canceled = false;  // ended without a release: no click
    Vector2 scrollDelta;
};

class IUIInputSource {
public:
    virtual ~IUIInputSource() = default;
    virtual Vector2 ScreenSize() const = 0;
    virtual Rect SafeArea() const = 0;
    // Pixels a pressed pointer must travel before a drag begins.
    virtual float DragThreshold() const = 0;
    // Every pointer known this frame; a pointer reported released is gone the frame after.
    virtual void ReadPointers(std::vector<PointerInput>& out) = 0;
    // This frame's typing for the focused input field: UTF-8 text, '\b' for a Backspace and
    // '\n' for Return, in the order typed.
    virtual std::string TypedText() const { return {}; }
};

}  // namespace engine
