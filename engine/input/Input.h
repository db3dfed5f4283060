#pragma once
// The input of the current frame: touches, mouse and keys (a facade over InputSystem).
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class InputSystem;

class Input {
public:
    static InputSystem& system();

    // Touches down this frame in the order they began; one that ended or was canceled stays
    // listed for the frame it ended in.
    static int touchCount();
    static Touch GetTouch(int index);
    static bool touchSupported() { return true; }

    static Vector3 mousePosition();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // This frame's typing: UTF-8 text, '\b' for Backspace, '\n' for Return (see InputSystem).
    static const std::string& inputString();

    // Distance in pixels a press may travel and still count as a click.
    static int pixelDragThreshold();
    static void SetPixelDragThreshold(int pixels);
    static bool mouseAsTouch();
    static void SetMouseAsTouch(bool on);
};

}  // namespace engine
