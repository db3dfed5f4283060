/*
 * Plays pointer input from code instead of a device. The calls change a stored state per pointer,
 * and ReadPointers() reports each state and moves it on. A release waits until its press has been
 * reported, so a quick tap is not lost.
 */
#include "engine/ui/ScriptedPointerSource.h"

namespace engine {

void ScriptedPointerSource::Press(int pointerId, const Vector2& position) {
    State& s = pointers_[pointerId];
    s.position = position;
    s.pressed = true;
    // Pressing again before a pending release is read cancels that release.
    s.releasePending = false;
}

void ScriptedPointerSource::MoveTo(int pointerId, const Vector2& position) { pointers_[pointerId].position = position; }

void ScriptedPointerSource::Release(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it != pointers_.end() && it->second.pressed) it->second.releasePending = true;
}

void ScriptedPointerSource::Scroll(const Vector2& position, const Vector2& delta) {
    State& s = pointers_[kMouse];
    s.position = position;
    s.scroll += delta;
}

// Turns false as soon as Release() is called, even if the press is still to be reported.
bool ScriptedPointerSource::IsPressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pressed && !it->second.releasePending;
}

void ScriptedPointerSource::ReadPointers(std::vector<PointerInput>& out) {
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        State& s = it->second;
        PointerInput p{it->first, s.position, s.pressed, s.scroll};
        s.scroll = Vector2::zero();
        // With Press() and Release() between two reads, the first read reports pressed and the
        // second released.
        if (s.releasePending && s.reportedPressed) {
            p.pressed = false;
            s.pressed = false;
            s.releasePending = false;
            s.reportedPressed = false;
        } else if (s.pressed) {
            s.reportedPressed = true;
        }
        out.push_back(p);
        // Touches end with their release; the mouse stays to hover.
        if (!p.pressed && it->first != kMouse) it = pointers_.erase(it);
        else ++it;
    }
}

}  // namespace engine
