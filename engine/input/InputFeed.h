#pragma once
// What front ends and tests hand to the input system: raw events, applied at the next frame's
// Input phase (or that many frames later), and scripted gestures spread over frames.
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputFeed {
public:
    static void MouseMove(const Vector2& position, int delayFrames = 0);
    static void MouseButton(int button, bool down, int delayFrames = 0);
    static void Wheel(float delta, int delayFrames = 0);
    static void KeyDown(KeyCode key, int delayFrames = 0);
    static void KeyUp(KeyCode key, int delayFrames = 0);
    static void TouchBegin(int fingerId, const Vector2& position, int delayFrames = 0);
    static void TouchMove(int fingerId, const Vector2& position, int delayFrames = 0);
    static void TouchEnd(int fingerId, const Vector2& position, int delayFrames = 0);
    static void TouchCancel(int fingerId, int delayFrames = 0);
    // Text the keyboard typed (UTF-8), as the platform's text input reports it.
    static void Text(const std::string& utf8, int delayFrames = 0);

    // Down in the next frame, up `holdFrames` frames later, without moving.
    static void Tap(int fingerId, const Vector2& position, int holdFrames = 1);
    // Down at `from` in the next frame, then `frames` even moves to `to`, then up in the frame after.
    static void Drag(int fingerId, const Vector2& from, const Vector2& to, int frames);
    // A key held for `holdFrames` frames.
    static void PressKey(KeyCode key, int holdFrames = 1);
};

}  // namespace engine
