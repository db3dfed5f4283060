/*
 * Adapts the engine's static input and screen state to the UI's pointer interface, converting
 * touches or the mouse into PointerInput records on each read.
 */
#include "engine/ui/InputPointerSource.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"

namespace engine {

Vector2 InputPointerSource::ScreenSize() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect InputPointerSource::SafeArea() const { return Screen::safeArea(); }

std::string InputPointerSource::TypedText() const { return Input::inputString(); }

float InputPointerSource::DragThreshold() const { return static_cast<float>(Input::pixelDragThreshold()); }

void InputPointerSource::ReadPointers(std::vector<PointerInput>& out) {
    const InputSystem& in = Input::system();
    for (const Touch& t : in.touches()) {
        PointerInput p;
        p.pointerId = t.fingerId;
        p.position = t.position;
        // An ended or canceled touch is still reported, with pressed false, so the release is
        // visible; canceled tells the two apart.
        p.pressed = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        p.canceled = t.phase == TouchPhase::Canceled;
        out.push_back(p);
    }
    // While the mouse stands in for a touch, adding it here too would report one press twice.
    if (!in.mouseAsTouch) {
        PointerInput m;
        m.pointerId = kMouse;
        m.position = in.mousePosition();
        m.pressed = in.Button(0);
        m.scrollDelta = in.mouseScrollDelta();
        out.push_back(m);
    }
}

}  // namespace engine
