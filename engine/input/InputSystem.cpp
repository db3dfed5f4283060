/*
 * Turns queued events into the touches, buttons, keys and text of one frame. Queue sorts events by
 * due frame; OnPhase clears the previous frame's edges with BeginFrame, then feeds due events to
 * Apply until the queue runs dry or a release has to wait. Mouse and wheel events may also drive
 * emulated fingers, with gesture_ recording which emulation owns them. Real and emulated touches
 * share TouchBegin, TouchMove and TouchEnd, so both follow the same phase and tap rules.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr float kMultiTapSeconds = 0.3f;
constexpr float kMultiTapPixels = 20.0f;
constexpr int kLeft = 0, kRight = 1;
// The emulated two-finger gestures are fingers 0 and 1, as a reader of touches 0 and 1 expects.
constexpr int kPinchA = 0, kPinchB = 1;

}  // namespace

void InputSystem::Queue(Event event, int delayFrames) {
    // At frame 7, a delay of 0 gives due frame 8 and a delay of 2 gives 10. Negative delays count
    // as 0, so nothing joins a frame already processed.
    event.dueFrame = frame_ + 1 + std::max(0, delayFrames);
    // Keep the queue ordered by due frame, events of one frame in the order given.
    auto it = std::upper_bound(pending_.begin(), pending_.end(), event.dueFrame,
                               [](long due, const Event& e) { return due < e.dueFrame; });
    pending_.insert(it, event);
}

// Mouse buttons count as keys here, as they do in anyKeyDown.
bool InputSystem::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](bool k) { return k; }) ||
           std::any_of(buttons_.begin(), buttons_.end(), [](bool b) { return b; });
}

bool InputSystem::anyKeyDown() const {
    return std::any_of(keysDown_.begin(), keysDown_.end(), [](bool k) { return k; }) ||
           std::any_of(buttonsDown_.begin(), buttonsDown_.end(), [](bool b) { return b; });
}

void InputSystem::OnPhase(FramePhase phase, Runtime& /*runtime*/) {
    if (phase != FramePhase::Input) return;
    ++frame_;
    BeginFrame();
    // The test is <= because an event held back by the break below is overdue in the next frame.
    // Its smaller due frame also keeps it ahead of events queued since.
    while (!pending_.empty() && pending_.front().dueFrame <= frame_) {
        // Copied, because pop_front destroys the queued event before Apply uses it.
        const Event e = pending_.front();
        // A press and its release never share a frame (a fast click, a touchpad tap): the
        // release, and whatever came after it, waits for the next frame, so every reader sees
        // the press first and the order stays as given.
        if (ReleasesWhatWasPressedThisFrame(e)) break;
        pending_.pop_front();
        Apply(e);
    }
    if (gesture_ == Gesture::Pinch) {
        if (pinchPending_ != 0.0f) {
            // In the landing frame this call changes nothing, as the fingers are still in the
            // Began phase; the pending movement is used one frame later.
            ApplyWheel(0.0f);  // the fingers landed last frame: now they spread
        } else if (++pinchIdle_ > pinchIdleFrames) {
            // With pinchIdleFrames at 10, the fingers lift when the counter reaches 11. They end
            // where they are, so the lift adds no movement.
            for (int id : {kPinchA, kPinchB})
                if (const Touch* t = Find(id)) TouchEnd(id, t->position, false);
            gesture_ = Gesture::None;
        }
    }
}

void InputSystem::BeginFrame() {
    // Finished touches were kept for one frame so that readers could see them end; they must go
    // before this frame's events are applied.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    // Edges, scroll and text last one frame. The held state in buttons_ and keys_ and the mouse
    // position carry over.
    buttonsDown_.fill(false);
    buttonsUp_.fill(false);
    keysDown_.fill(false);
    keysUp_.fill(false);
    scroll_ = Vector2::zero();
    inputString_.clear();
}

void InputSystem::Apply(const Event& e) {
    using K = Event::Kind;
    switch (e.kind) {
        case K::Key: {
            // A negative code becomes a huge unsigned value, so the one range check below rejects
            // it too.
            const auto k = static_cast<std::size_t>(e.code);
            if (k >= keys_.size()) return;
            // A repeated down event for a held key sets no new edge and adds no further character
            // to the text.
            if (e.down && !keys_[k]) {
                keysDown_[k] = true;
                const auto key = static_cast<KeyCode>(e.code);
                if (key == KeyCode::Backspace) inputString_ += '\b';
                if (key == KeyCode::Return || key == KeyCode::KeypadEnter) inputString_ += '\n';
            }
            if (!e.down && keys_[k]) keysUp_[k] = true;
            keys_[k] = e.down;
            return;
        }
        case K::Text: inputString_ += e.text; return;
        case K::MouseMove:
        case K::MouseButton: ApplyMouse(e); return;
        case K::Wheel:
            scroll_.y += e.position.y;
            if (mouseAsTouch && gestureEmulation) ApplyWheel(e.position.y);
            return;
        case K::TouchBegin: TouchBegin(e.code, e.position); return;
        case K::TouchMove: TouchMove(e.code, e.position); return;
        case K::TouchEnd: TouchEnd(e.code, e.position, false); return;
        case K::TouchCancel: {
            const Touch* t = Find(e.code);
            // A cancel event carries no position, so the finger's last one is used. If the finger
            // is unknown, TouchEnd ignores the call and the zero vector goes unused.
            TouchEnd(e.code, t ? t->position : Vector2::zero(), true);
            return;
        }
    }
}

void InputSystem::ApplyMouse(const Event& e) {
    const Vector2 before = mouse_;
    if (e.kind == Event::Kind::MouseMove) {
        mouse_ = e.position;
        if (!mouseAsTouch) return;
        if (gesture_ == Gesture::MouseTouch) {
            TouchMove(0, mouse_);
        } else if (gesture_ == Gesture::Pan) {
            // Both fingers shift by the same mouse movement, which keeps their spread constant
            // during the pan.
            const Vector2 d = mouse_ - before;
            if (Touch* a = Find(kPinchA)) TouchMove(kPinchA, a->position + d);
            if (Touch* b = Find(kPinchB)) TouchMove(kPinchB, b->position + d);
        }
        return;
    }
    const auto b = static_cast<std::size_t>(e.code);
    if (b >= buttons_.size()) return;
    if (e.down && !buttons_[b]) buttonsDown_[b] = true;
    if (!e.down && buttons_[b]) buttonsUp_[b] = true;
    buttons_[b] = e.down;
    if (!mouseAsTouch) return;
    const bool pan = gestureEmulation && (e.code == kRight || (e.code == kLeft && ControlHeld()));
    // An emulated gesture uses finger ids 0 and 1 itself, so it starts only when no gesture is
    // under way and no touch is listed.
    if (e.down && gesture_ == Gesture::None && touches_.empty()) {
        if (pan) {
            gesture_ = Gesture::Pan;
            TouchBegin(kPinchA, mouse_ - Vector2(panSpread * 0.5f, 0.0f));
            TouchBegin(kPinchB, mouse_ + Vector2(panSpread * 0.5f, 0.0f));
        } else if (e.code == kLeft) {
            gesture_ = Gesture::MouseTouch;
            TouchBegin(0, mouse_);
        }
    } else if (!e.down) {
        if (gesture_ == Gesture::MouseTouch && e.code == kLeft) {
            TouchEnd(0, mouse_, false);
            // Either button ends a pan, since the right button or Ctrl with the left may have
            // begun it. Ctrl is not checked again, so letting go of it first does not matter.
            gesture_ = Gesture::None;
        } else if (gesture_ == Gesture::Pan && (e.code == kRight || e.code == kLeft)) {
            for (int id : {kPinchA, kPinchB})
                if (const Touch* t = Find(id)) TouchEnd(id, t->position, false);
            gesture_ = Gesture::None;
        }
    }
}

// The wheel spreads or closes two fingers about the cursor. They land in one frame and move
// from the next, so that a reader sees the spread they began with before it changes.
void InputSystem::ApplyWheel(float delta) {
    // Any call restarts the idle count, including the one with 0 that OnPhase makes for pending
    // movement.
    pinchIdle_ = 0;
    if (gesture_ == Gesture::None && touches_.empty() && delta != 0.0f) {
        gesture_ = Gesture::Pinch;
        pinchCentre_ = mouse_;
        pinchSpread_ = pinchStartSpread;
        TouchBegin(kPinchA, pinchCentre_ - Vector2(pinchSpread_ * 0.5f, 0.0f));
        TouchBegin(kPinchB, pinchCentre_ + Vector2(pinchSpread_ * 0.5f, 0.0f));
        pinchPending_ = delta;
        return;
    }
    if (gesture_ != Gesture::Pinch) return;
    // Wheel steps that arrive before the fingers may move add up here and are applied together.
    pinchPending_ += delta;
    const Touch* a = Find(kPinchA);
    if (!a || a->phase == TouchPhase::Began) return;
    // With the defaults, one step up widens 200 to 220 pixels, putting the fingers 110 either side
    // of the centre. The minimum of 2 keeps them from meeting or crossing when the wheel closes
    // them.
    pinchSpread_ = std::max(2.0f, pinchSpread_ + pinchPending_ * pinchPixelsPerWheelStep);
    pinchPending_ = 0.0f;
    TouchMove(kPinchA, pinchCentre_ - Vector2(pinchSpread_ * 0.5f, 0.0f));
    TouchMove(kPinchB, pinchCentre_ + Vector2(pinchSpread_ * 0.5f, 0.0f));
}

// If a button goes down and up with both events due at frame 8, the press is applied at 8 and this
// returns true for the release, which is applied at 9. It changes no state.
bool InputSystem::ReleasesWhatWasPressedThisFrame(const Event& e) {
    auto begunNow = [this](int id) {
        const Touch* t = Find(id);
        return t && t->phase == TouchPhase::Began;
    };
    switch (e.kind) {
        case Event::Kind::TouchEnd:
        case Event::Kind::TouchCancel: return begunNow(e.code);
        case Event::Kind::Key: return !e.down && e.code >= 0 && static_cast<std::size_t>(e.code) < keysDown_.size() &&
                                      keysDown_[static_cast<std::size_t>(e.code)];
        case Event::Kind::MouseButton: {
            if (e.down || e.code < 0 || e.code >= 3) return false;
            if (buttonsDown_[static_cast<std::size_t>(e.code)]) return true;
            if (!mouseAsTouch) return false;
            if (gesture_ == Gesture::MouseTouch && e.code == kLeft) return begunNow(0);
            // Both pan fingers land in the same call, so checking one is enough.
            if (gesture_ == Gesture::Pan && (e.code == kRight || e.code == kLeft)) return begunNow(kPinchA);
            return false;
        }
        default: return false;
    }
}

// Skips finished touches, so an id can be used again while its old touch is still listed. The
// pointer goes into touches_ and is valid until the list grows or shrinks.
Touch* InputSystem::Find(int id) {
    for (Touch& t : touches_)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void InputSystem::TouchBegin(int id, const Vector2& p) {
    // A second begin for a finger that is already down is ignored, keeping ids unique among active
    // touches.
    if (Find(id)) return;
    Touch t;
    t.fingerId = id;
    t.position = p;
    t.phase = TouchPhase::Began;
    const float now = Time::unscaledTime();
    // After a touch ended at 5.0 s at (100, 100), one beginning at 5.2 s at (110, 100) is within
    // 0.3 s and 20 pixels, so its count is one higher. A negative lastTapTime_ means no touch has
    // ended yet.
    const bool again = lastTapTime_ >= 0.0f && now - lastTapTime_ <= kMultiTapSeconds &&
                       (p - lastTapPosition_).magnitude() <= kMultiTapPixels;
    t.tapCount = again ? lastTapCount_ + 1 : 1;
    touches_.push_back(t);
}

void InputSystem::TouchMove(int id, const Vector2& p) {
    Touch* t = Find(id);
    if (!t) return;
    // Deltas add up over the frame: moves from x 10 to 15 and then 22 leave a delta of 12.
    t->deltaPosition += p - t->position;
    t->position = p;
    // Began outlasts moves in the same frame, so readers do not miss the start of the touch.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputSystem::TouchEnd(int id, const Vector2& p, bool canceled) {
    Touch* t = Find(id);
    if (!t) return;
    t->deltaPosition += p - t->position;
    t->position = p;
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    // A canceled touch leaves the tap record alone, so it neither extends nor restarts a series of
    // taps.
    if (!canceled) {
        lastTapTime_ = Time::unscaledTime();
        lastTapPosition_ = p;
        lastTapCount_ = t->tapCount;
    }
}

}  // namespace engine
