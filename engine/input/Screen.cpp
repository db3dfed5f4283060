/*
 * Reads and writes the screen fields of the object that Input::system() returns; Screen keeps no
 * state of its own, so each getter reflects the latest setter call.
 */
#include "engine/input/Screen.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {

int Screen::width() { return Input::system().screenWidth; }
int Screen::height() { return Input::system().screenHeight; }
Rect Screen::safeArea() {
    const InputSystem& s = Input::system();
    return s.hasSafeArea ? s.safeArea : Rect(0, 0, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight));
}
void Screen::SetSize(int width, int height) {
    // Each dimension is at least 1: SetSize(0, -5) stores 1 by 1.
    Input::system().screenWidth = width < 1 ? 1 : width;
    Input::system().screenHeight = height < 1 ? 1 : height;
}
void Screen::SetSafeArea(const Rect& area) {
    Input::system().safeArea = area;
    Input::system().hasSafeArea = true;
}
void Screen::ClearSafeArea() { Input::system().hasSafeArea = false; }

}  // namespace engine
