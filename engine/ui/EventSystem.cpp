/*
 * Runs one frame of pointer and text input for the current event system. Each pointer read from
 * the source is raycast against the sorted canvases, and the change in its pressed state leads to
 * Press, Release or Drag, while EnterExit keeps its chain of hovered objects; typed text is
 * delivered last. A pointer's state lives in its pointers_ entry between frames, and Drag and
 * Release rely on what Press stored there. Handlers run in the middle of this work and may disable
 * the system, so dropping the entries then waits until pointer processing is over.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
constexpr float kDoubleClickSeconds = 0.3f;

// Every event system alive, the current first.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> systems;
    // Each access first drops handles to destroyed systems, so callers can dereference the rest.
    std::erase_if(systems, [](const Ref<EventSystem>& s) { return !s; });
    return systems;
}

GameObject* Parent(GameObject* go) { return go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr; }

bool IsAncestorOrSelf(GameObject* ancestor, GameObject* go) {
    for (; go; go = Parent(go))
        if (go == ancestor) return true;
    return false;
}
}  // namespace

EventSystem* EventSystem::current() {
    auto& s = Systems();
    return s.empty() ? nullptr : s.front().Get();
}

float EventSystem::dragThreshold() const {
    if (pixelDragThreshold >= 0) return static_cast<float>(pixelDragThreshold);
    // Without a runtime there is no input source to ask, so 10 pixels is used.
    return Runtime::HasCurrent() ? UISystem::Get().input().DragThreshold() : 10.0f;
}

void EventSystem::OnEnable() {
    auto& s = Systems();
    // Its old entry goes first, so a system enabled again moves to the front without being listed
    // twice.
    std::erase_if(s, [this](const Ref<EventSystem>& r) { return r.Get() == this; });
    s.insert(s.begin(), Ref<EventSystem>(*this));
}

void EventSystem::OnDisable() {
    // During processing the callers still hold references into pointers_, so erasing is left to
    // Process.
    if (processing_) clearRequested_ = true;
    else ClearPointers();
    // Hand over to another enabled one; with none, stay current so code can enable it again.
    auto& s = Systems();
    auto other = std::find_if(s.begin(), s.end(), [this](const Ref<EventSystem>& r) { return r.Get() != this && r->isActiveAndEnabled(); });
    // Moves that one to the front and keeps the order of the rest: with A, B, C and only C
    // enabled, the list becomes C, A, B.
    if (other != s.end()) std::rotate(s.begin(), other, other + 1);
}

void EventSystem::OnDestroy() {
    std::erase_if(Systems(), [this](const Ref<EventSystem>& r) { return r.Get() == this; });
}

void EventSystem::RaycastAll(const Vector2& point, std::vector<RaycastResult>& out) const {
    out.clear();
    if (!Runtime::HasCurrent()) return;
    std::vector<Canvas*> canvases = UISystem::Get().SortedCanvases();
    for (int i = 0; i < static_cast<int>(canvases.size()); ++i)
        if (auto* raycaster = canvases[i]->GetComponent<GraphicRaycaster>()) raycaster->Raycast(point, out, i);
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // A later canvas in the sorted list wins whatever the depths: canvas 1 at depth 0 comes
        // before canvas 0 at depth 9.
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.depth > b.depth;
    });
}

RaycastResult EventSystem::RaycastTop(const Vector2& point) const {
    std::vector<RaycastResult> hits;
    RaycastAll(point, hits);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const auto& p) { return static_cast<bool>(p.second.data.pointerEnter); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && static_cast<bool>(it->second.data.pointerEnter);
}

// The result points into pointers_, so don't keep it across frames: the entry is erased when the
// pointer ends.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.Get() == go) return;
    BaseEventData data;
    GameObject* old = selected_.Get();
    // Stored before either handler runs, so a handler that asks for the selection already sees the
    // new one.
    selected_ = Ref<GameObject>(go);
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, data);
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, data);
}

void EventSystem::ProcessCurrent(IUIInputSource& input) {
    // current() may return a disabled system when no other is enabled, hence the second check.
    if (EventSystem* es = current(); es && es->isActiveAndEnabled()) es->Process(input);
}

void EventSystem::Process(IUIInputSource& input) {
    frame_.clear();
    input.ReadPointers(frame_);
    processing_ = true;
    ProcessPointers();
    processing_ = false;
    if (clearRequested_) {
        clearRequested_ = false;
        ClearPointers();
    }
    // Comes after the pointers, so a selection changed by this frame's press already decides where
    // this frame's text goes.
    ProcessTyping(input.TypedText());
}

void EventSystem::ProcessTyping(const std::string& typed) {
    std::size_t begin = 0;
    while (begin < typed.size()) {
        // Looked up for every piece: a Return may end the editing, and a handler may move focus.
        GameObject* go = selected_.Get();
        InputField* field = go ? go->GetComponent<InputField>() : nullptr;
        if (!field || !field->isFocused()) return;
        // Splits the text at control characters: "ab\bc\n" becomes Append("ab"), Backspace,
        // Append("c"), Submit. With no control left, begin becomes npos and the loop ends.
        const std::size_t control = typed.find_first_of("\b\n", begin);
        if (control != begin) {
            field->Append(typed.substr(begin, control == std::string::npos ? std::string::npos : control - begin));
            begin = control;
            continue;
        }
        if (typed[begin] == '\b') field->Backspace();
        else field->Submit();
        ++begin;
    }
}

void EventSystem::ProcessPointers() {
    std::vector<int> seen;
    for (const PointerInput& in : frame_) {
        // A handler has disabled the system, so the remaining pointers get no events and Process
        // clears them all.
        if (clearRequested_) return;
        seen.push_back(in.pointerId);
        // Ids from 0 up are touches, which hover only while pressed; negative ids hover without a
        // press too.
        const bool touch = in.pointerId >= 0;
        auto [it, fresh] = pointers_.try_emplace(in.pointerId);
        Tracked& t = it->second;
        PointerEventData& d = t.data;
        if (fresh) {
            d.pointerId = in.pointerId;
            // Starting from the reported position makes the first delta zero.
            d.position = in.position;
            // A touch loses its entry on release, so the second tap of a double tap takes its
            // click history from here.
            if (auto last = lastClicks_.find(in.pointerId); last != lastClicks_.end()) {
                d.lastPress = last->second.press;
                d.clickTime = last->second.time;
                d.clickCount = last->second.count;
            }
        }
        d.Reset();
        d.delta = in.position - d.position;
        d.position = in.position;
        d.scrollDelta = in.scrollDelta;
        d.pointerCurrentRaycast = RaycastTop(in.position);
        GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();

        const bool pressedNow = in.pressed && !t.pressed;
        const bool releasedNow = !in.pressed && t.pressed;
        t.pressed = in.pressed;
        if (pressedNow) Press(d, touch);
        // A cancelled press still gets its up event through Release, but no click.
        if (releasedNow && in.canceled) d.eligibleForClick = false;
        if (releasedNow) Release(d, touch);
        // Skipped on the release frame: Release ends a touch's hover itself, and other pointers
        // update theirs on the next frame.
        if (!releasedNow && (!touch || in.pressed)) {
            EnterExit(d, hit);
            if (in.pressed) Drag(d);
        }
        if (d.scrollDelta.sqrMagnitude() > 0.0f) {
            GameObject* target = ExecuteEvents::GetEventHandler<IScrollHandler>(d.pointerCurrentRaycast.gameObject.Get());
            ExecuteEvents::Execute<IScrollHandler>(target, d);
        }
    }
    // Pointers the source no longer reports end as if released.
    for (auto it = pointers_.begin(); it != pointers_.end() && !clearRequested_;) {
        // This sweep must not run after an early return above, since seen would be incomplete and
        // live pointers would look gone; the loop condition prevents that.
        const bool gone = std::find(seen.begin(), seen.end(), it->first) == seen.end();
        const bool endedTouch = it->first >= 0 && !it->second.pressed;
        if (gone || endedTouch) {
            // A vanished pointer has no new raycast, so Release works with the hit from the last
            // frame that reported it.
            if (gone && it->second.pressed) Release(it->second.data, true);
            EnterExit(it->second.data, nullptr);
            const PointerEventData& d = it->second.data;
            // Must be copied before the erase, which destroys the data d refers to.
            lastClicks_[it->first] = LastClick{d.lastPress, d.clickTime, d.clickCount};
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::Press(PointerEventData& d, bool touch) {
    GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
    d.eligibleForClick = true;
    d.delta = Vector2::zero();
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // A touch has no hover before it lands, so enter events are sent here, ahead of the down
    // event.
    if (touch) EnterExit(d, hit);

    // When nothing under the pointer handles selection this is null, so pressing empty space
    // clears the current selection.
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    if (selectable != selected_.Get()) SetSelectedGameObject(selectable);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, d);
    // An object that handles clicks but not presses still becomes pointerPress, or Release would
    // never click it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const float now = Time::unscaledTime();
    // Time is measured from press to press on the same object: presses at 1.0 s and 1.2 s count 2,
    // and one at 1.6 s starts again at 1.
    if (pressed && pressed == d.lastPress.Get() && now - d.clickTime < kDoubleClickSeconds) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = Ref<GameObject>(pressed);
    d.rawPointerPress = Ref<GameObject>(hit);
    d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
    if (d.pointerDrag) ExecuteEvents::Execute<IInitializePotentialDragHandler>(d.pointerDrag.Get(), d);
}

void EventSystem::Release(PointerEventData& d, bool touch) {
    GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(), d);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Looks up the click handler again under the release point, so sliding off the pressed object
    // before letting go gives no click.
    if (d.pointerPress && d.pointerPress.Get() == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(d.pointerPress.Get(), d);
    // Drop is sent while pointerDrag and dragging are still set, so the receiver can see what was
    // dropped; the end-drag event follows.
    if (d.pointerDrag && d.dragging) ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, d);
    d.eligibleForClick = false;
    d.lastPress = d.pointerPress;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.pointerDrag && d.dragging) ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(), d);
    d.dragging = false;
    d.pointerDrag = nullptr;
    if (touch) EnterExit(d, nullptr);
}

void EventSystem::Drag(PointerEventData& d) {
    GameObject* target = d.pointerDrag.Get();
    if (!target) return;
    bool began = false;
    if (!d.dragging) {
        const float threshold = dragThreshold();
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 >=
        // 100 and starts the drag.
        if (!d.useDragThreshold || (d.position - d.pressPosition).sqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(target, d);
            d.dragging = true;
            d.eligibleForClick = false;  // a drag is never also a click
            began = true;
        }
    }
    // Checked again because the begin-drag handler may have destroyed the object.
    if (!d.dragging || !d.pointerDrag) return;
    // When another object than the pressed one is dragged, the pressed one gets its up event now
    // and is forgotten, so Release sends it neither a second up nor a click.
    if (d.pointerPress && d.pointerPress.Get() != d.pointerDrag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(), d);
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // The first drag event goes out even without movement, as when a handler turned
    // useDragThreshold off and the drag begins on the press frame.
    if (began || d.IsPointerMoving()) ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), d);
}

void EventSystem::EnterExit(PointerEventData& d, GameObject* target) {
    GameObject* old = d.pointerEnter.Get();
    if (old == target && target) return;
    // A null old can also mean the hovered object was destroyed; its ancestors may still be in
    // hovered and need their exit.
    if (!target || !old) {
        // Leave everything still hovered, deepest first.
        for (auto it = d.hovered.rbegin(); it != d.hovered.rend(); ++it)
            ExecuteEvents::Execute<IPointerExitHandler>(it->Get(), d);
        d.hovered.clear();
        d.pointerEnter = nullptr;
        if (!target) return;
        old = nullptr;
    }
    // Objects above both keep their hover; only the differing branches get exit and enter.
    GameObject* common = nullptr;
    // Climbs from old to the nearest object that also contains target. Moving from button A to
    // button B in one panel stops at the panel, which gets no event.
    for (GameObject* a = old; a && !common; a = Parent(a))
        if (IsAncestorOrSelf(a, target)) common = a;
    for (GameObject* a = old; a && a != common; a = Parent(a)) {
        ExecuteEvents::Execute<IPointerExitHandler>(a, d);
        std::erase_if(d.hovered, [a](const Ref<GameObject>& h) { return !h || h.Get() == a; });
    }
    d.pointerEnter = Ref<GameObject>(target);
    std::vector<GameObject*> entering;
    for (GameObject* a = target; a && a != common; a = Parent(a)) entering.push_back(a);
    // Enters from the outermost object inwards, which keeps hovered in the order that the
    // deepest-first exit above relies on.
    for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
        d.hovered.emplace_back(**it);
        ExecuteEvents::Execute<IPointerEnterHandler>(*it, d);
    }
}

void EventSystem::ClearPointers() {
    for (auto& [id, t] : pointers_) EnterExit(t.data, nullptr);
    pointers_.clear();
    // Forgetting the click history makes the next press count as a single click.
    lastClicks_.clear();
}

}  // namespace engine
