/*
 * Forwards input queries to the current runtime's InputSystem and turns feed calls into queued
 * events for that same system. Reads go straight through to the state of the present frame, while
 * everything fed in waits in the queue until a later Input phase. Gestures such as Tap and Drag
 * are plain sequences of these events with rising delays, so they need frames to run before they
 * complete.
 */
#include "engine/input/Input.h"

#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// Looked up on each call, so the answers follow whichever runtime is current.
InputSystem& Input::system() { return Runtime::Current().System<InputSystem>(); }

int Input::touchCount() { return static_cast<int>(system().touches().size()); }
Touch Input::GetTouch(int index) {
    const auto& touches = system().touches();
    // A bad index yields a default Touch, so a caller whose index went stale between frames reads
    // no memory past the list.
    if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
    return touches[static_cast<std::size_t>(index)];
}
Vector3 Input::mousePosition() { return Vector3(system().mousePosition()); }
bool Input::GetMouseButton(int button) { return system().Button(button); }
bool Input::GetMouseButtonDown(int button) { return system().ButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return system().ButtonUp(button); }
Vector2 Input::mouseScrollDelta() { return system().mouseScrollDelta(); }
bool Input::GetKey(KeyCode key) { return system().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return system().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return system().KeyUp(key); }
bool Input::anyKey() { return system().anyKey(); }
bool Input::anyKeyDown() { return system().anyKeyDown(); }
const std::string& Input::inputString() { return system().inputString(); }
int Input::pixelDragThreshold() { return system().pixelDragThreshold; }
void Input::SetPixelDragThreshold(int pixels) { system().pixelDragThreshold = pixels < 0 ? 0 : pixels; }
bool Input::mouseAsTouch() { return system().mouseAsTouch; }
void Input::SetMouseAsTouch(bool on) { system().mouseAsTouch = on; }

namespace {
using Kind = InputSystem::Event::Kind;
// The meaning of code depends on the kind: a button, a key or a finger id. Kinds that use none
// pass 0.
void Push(Kind kind, int code, bool down, const Vector2& position, int delay) {
    InputSystem::Event e;
    e.kind = kind;
    e.code = code;
    e.down = down;
    e.position = position;
    Input::system().Queue(e, delay);
}
}  // namespace

void InputFeed::MouseMove(const Vector2& p, int delay) { Push(Kind::MouseMove, 0, false, p, delay); }
void InputFeed::MouseButton(int button, bool down, int delay) { Push(Kind::MouseButton, button, down, {}, delay); }
// The wheel amount travels in position.y, where InputSystem::Apply picks it up.
void InputFeed::Wheel(float delta, int delay) { Push(Kind::Wheel, 0, false, {0.0f, delta}, delay); }
void InputFeed::KeyDown(KeyCode key, int delay) { Push(Kind::Key, static_cast<int>(key), true, {}, delay); }
void InputFeed::KeyUp(KeyCode key, int delay) { Push(Kind::Key, static_cast<int>(key), false, {}, delay); }
void InputFeed::TouchBegin(int id, const Vector2& p, int delay) { Push(Kind::TouchBegin, id, true, p, delay); }
void InputFeed::TouchMove(int id, const Vector2& p, int delay) { Push(Kind::TouchMove, id, true, p, delay); }
void InputFeed::TouchEnd(int id, const Vector2& p, int delay) { Push(Kind::TouchEnd, id, false, p, delay); }
void InputFeed::TouchCancel(int id, int delay) { Push(Kind::TouchCancel, id, false, {}, delay); }
void InputFeed::Text(const std::string& utf8, int delay) {
    // Empty text would change nothing, so no event is queued for it.
    if (utf8.empty()) return;
    InputSystem::Event e;
    e.kind = Kind::Text;
    e.text = utf8;
    Input::system().Queue(std::move(e), delay);
}

void InputFeed::Tap(int id, const Vector2& p, int holdFrames) {
    TouchBegin(id, p);
    // The release comes at least one frame after the press, even for a hold of 0 or less.
    TouchEnd(id, p, holdFrames < 1 ? 1 : holdFrames);
}

void InputFeed::Drag(int id, const Vector2& from, const Vector2& to, int frames) {
    frames = frames < 1 ? 1 : frames;
    TouchBegin(id, from);
    // Dragging from x 0 to x 100 in 4 frames moves to 25, 50, 75 and 100 at delays 1 to 4, and the
    // finger lifts at delay 5. Dividing by frames is valid because it was raised to at least 1.
    for (int i = 1; i <= frames; ++i) TouchMove(id, Vector2::Lerp(from, to, static_cast<float>(i) / frames), i);
    TouchEnd(id, to, frames + 1);
}

void InputFeed::PressKey(KeyCode key, int holdFrames) {
    KeyDown(key);
    KeyUp(key, holdFrames < 1 ? 1 : holdFrames);
}

}  // namespace engine
