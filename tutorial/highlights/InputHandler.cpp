/*
 * Stands between the touch system and a target: Register rebuilds the handler lists and listeners,
 * LateUpdate keeps the proxy's rect over the target's, and each pointer event is replayed to its
 * list through Pass. The lists pair a component reference with an interface pointer, so that a
 * handler can be checked before it is called. The flags for press and drag pair every forwarded
 * end with a forwarded start, even when the pointer leaves or the proxy is disabled midway.
 * Clicked has two sources: the target button's own onClick, or OnPointerClick when the target has
 * no button.
 */
#include "tutorial/highlights/InputHandler.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/input/SceneReceiver.h"
#include "tutorial/highlights/RectPlacement.h"
#include "ui/ButtonAnimator.h"

namespace UI::Highlights {

// Handlers that are not components are left out, because Pass needs the component to tell whether
// the handler still exists and is enabled.
template <class H>
InputHandler::Handlers<H> InputHandler::Collect(engine::GameObject& target) {
    Handlers<H> out;
    for (H* handler : target.GetComponentsInChildren<H>())
        if (auto* component = dynamic_cast<engine::Component*>(handler)) out.emplace_back(component, handler);
    return out;
}

// The reference is tested right before each call, since an earlier handler in the same loop may
// have destroyed or disabled a later one. A throwing handler is logged and the rest still get the
// event.
template <class H, class F>
void InputHandler::Pass(const Handlers<H>& handlers, engine::PointerEventData& data, F&& call) {
    // A copy: a handler may register the proxy anew.
    const Handlers<H> now = handlers;
    for (const auto& [component, handler] : now) {
        engine::Component* alive = component.Get();
        if (!alive || !alive->isActiveAndEnabled()) continue;
        try {
            call(*handler, data);
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    }
}

// Must run before targetButton and buttonAnimator are replaced: the tokens belong to the old
// objects, and the old button would otherwise go on firing Clicked.
void InputHandler::Detach() {
    if (engine::Button* button = targetButton.Get()) button->onClick.RemovePersistentListener(_buttonToken);
    if (ButtonAnimator* animator = buttonAnimator.Get()) animator->OnClickBroken.Remove(_brokenToken);
    _buttonToken = _brokenToken = 0;
    targetButton.Reset();
    buttonAnimator.Reset();
}

void InputHandler::Register(engine::GameObject& target) {
    breakClick = false;
    Detach();
    targetButton = target.GetComponent<engine::Button>();
    buttonAnimator = target.GetComponent<ButtonAnimator>();
    // With the wired listeners, so a button that clears its code listeners when clicked (the
    // confirm dialog's) still reports the click.
    if (engine::Button* button = targetButton.Get())
        _buttonToken = button->onClick.AddPersistentListener(*this, [this] { Clicked.InvokeGuarded(); });
    // The animator's signal only raises a flag; the next OnPointerClick uses it up and passes
    // nothing on.
    if (ButtonAnimator* animator = buttonAnimator.Get()) _brokenToken = animator->OnClickBroken.Add(*this, [this] { breakClick = true; });
    _clickHandlers.clear();
    _downHandlers.clear();
    _upHandlers.clear();
    _beginDrag.clear();
    _endDrag.clear();
    _drag.clear();
    _pointerExitHandlers.clear();
    sceneReceiver.Reset();
    // When proxied, one receiver takes the place of the target's handlers in six lists, and the
    // exit list stays empty. With no receiver in the scene the cast gives null, the lists stay
    // empty and touches end at the proxy.
    if (ProxyInputToScene) {
        BQInterfaces::IInputHandler* receiver = Quenth::SceneReceiver::Find();
        if (auto* component = dynamic_cast<engine::Component*>(receiver)) {
            sceneReceiver = component;
            _clickHandlers.emplace_back(component, receiver);
            _downHandlers.emplace_back(component, receiver);
            _upHandlers.emplace_back(component, receiver);
            _beginDrag.emplace_back(component, receiver);
            _drag.emplace_back(component, receiver);
            _endDrag.emplace_back(component, receiver);
        }
    } else {
        _clickHandlers = Collect<engine::IPointerClickHandler>(target);
        _downHandlers = Collect<engine::IPointerDownHandler>(target);
        _upHandlers = Collect<engine::IPointerUpHandler>(target);
        _pointerExitHandlers = Collect<engine::IPointerExitHandler>(target);
        // So that a highlighted card can be dragged out of its list.
        _beginDrag = Collect<engine::IBeginDragHandler>(target);
        _drag = Collect<engine::IDragHandler>(target);
        _endDrag = Collect<engine::IEndDragHandler>(target);
    }
    _target = &target;
    // Null for an object without a RectTransform; the proxy then keeps its current place, here and
    // in LateUpdate.
    _targetRect = dynamic_cast<engine::RectTransform*>(&target.transform());
    SetupRectTransform(_targetRect.Get());
}

void InputHandler::Register(engine::GameObject& target, engine::RectTransform& rect) {
    breakClick = false;
    Detach();
    _clickHandlers = Collect<engine::IPointerClickHandler>(target);
    _downHandlers = Collect<engine::IPointerDownHandler>(target);
    _upHandlers = Collect<engine::IPointerUpHandler>(target);
    _target = &target;
    // Left empty so that LateUpdate does not move the proxy away from `rect`; this placement
    // happens once and does not follow later movement.
    _targetRect.Reset();
    SetupRectTransform(&rect);
}

void InputHandler::SetupRectTransform(const engine::RectTransform* rect) {
    auto* self = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rect || !self) return;
    CoverWorldRect(*self, WorldRect(*rect));
}

// Repeated each frame so the proxy follows a target that moves or resizes; CoverWorldRect writes
// only what differs.
void InputHandler::LateUpdate() {
    if (engine::RectTransform* rect = _targetRect.Get()) SetupRectTransform(rect);
}

void InputHandler::OnPointerDown(engine::PointerEventData& data) {
    // A break left over from an earlier press must not swallow this press's click.
    breakClick = false;
    _isPressed = true;
    _pointerId = data.pointerId;
    Pass(_downHandlers, data, [](engine::IPointerDownHandler& h, engine::PointerEventData& d) { h.OnPointerDown(d); });
}

void InputHandler::OnPointerUp(engine::PointerEventData& data) {
    // OnDisable may already have sent the release, so an up without a recorded press is dropped
    // and handlers don't get a second one.
    if (!_isPressed) return;
    _isPressed = false;
    Pass(_upHandlers, data, [](engine::IPointerUpHandler& h, engine::PointerEventData& d) { h.OnPointerUp(d); });
}

void InputHandler::OnBeginDrag(engine::PointerEventData& data) {
    _isDrag = true;
    _pointerId = data.pointerId;
    Pass(_beginDrag, data, [](engine::IBeginDragHandler& h, engine::PointerEventData& d) { h.OnBeginDrag(d); });
}

void InputHandler::OnDrag(engine::PointerEventData& data) {
    if (!_isDrag) return;
    Pass(_drag, data, [](engine::IDragHandler& h, engine::PointerEventData& d) { h.OnDrag(d); });
}

// Shared by the real end of a drag, the pointer leaving and OnDisable. The flag drops before the
// handlers run, so whichever comes first sends the end and the others do nothing.
void InputHandler::EndDrag(engine::PointerEventData& data) {
    if (!_isDrag) return;
    _isDrag = false;
    Pass(_endDrag, data, [](engine::IEndDragHandler& h, engine::PointerEventData& d) { h.OnEndDrag(d); });
}

void InputHandler::OnEndDrag(engine::PointerEventData& data) { EndDrag(data); }

void InputHandler::OnPointerExit(engine::PointerEventData& data) {
    // Leaving the proxy ends the drag at once; OnDrag events that still arrive are ignored until a
    // new drag begins.
    EndDrag(data);
    Pass(_pointerExitHandlers, data, [](engine::IPointerExitHandler& h, engine::PointerEventData& d) { h.OnPointerExit(d); });
}

void InputHandler::OnPointerClick(engine::PointerEventData& data) {
    if (breakClick) {
        breakClick = false;
        return;
    }
    // Receivers that refuse a click after movement (the scene's touch receiver) take this one.
    engine::PointerEventData click = data;
    // Done on a copy, so the caller's event keeps its values. A press at x 100 released at x 130
    // reaches the handlers as pressed and released at 130, with no movement.
    click.dragging = false;
    click.pressPosition = click.position;
    // Blocking withholds only the handlers' call; for a target without a button Clicked still
    // fires below.
    if (!BlockInput)
        Pass(_clickHandlers, click, [](engine::IPointerClickHandler& h, engine::PointerEventData& d) { h.OnPointerClick(d); });
    // Without this return one tap would raise Clicked twice, once from the listener added in
    // Register and once here.
    if (targetButton) return;  // the button's own click reports it
    Clicked.InvokeGuarded();
}

void InputHandler::OnDisable() {
    // Nothing under the proxy is left pressed or dragging.
    if (_isDrag) {
        // No real event is at hand, so a new one carries just the pointer id of the last press or
        // drag. Both endings go out before the lists are cleared, or the handlers would stay
        // pressed.
        engine::PointerEventData fresh;
        fresh.pointerId = _pointerId;
        EndDrag(fresh);
    }
    if (_isPressed) {
        engine::PointerEventData fresh;
        fresh.pointerId = _pointerId;
        OnPointerUp(fresh);
    }
    _target.Reset();
    _targetRect.Reset();
    _clickHandlers.clear();
    _downHandlers.clear();
    _upHandlers.clear();
}

}  // namespace UI::Highlights
