#pragma once
// The invisible touch area the highlight keeps over its target: touches on it go on to the
// target's own handlers (or, proxied, to the scene's touch receiver), or are swallowed; a
// completed click is reported through Clicked.
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine
class ButtonAnimator;

namespace UI::Highlights {

class InputHandler : public engine::Component,
                     public engine::IPointerClickHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IBeginDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IDragHandler,
                     public engine::IPointerExitHandler {
public:
    engine::Event<> Clicked;
    // Set by the overlay before Register: touches go to the scene's touch receiver.
    bool ProxyInputToScene = false;
    // Clicks are not passed on.
    bool BlockInput = false;

    void Register(engine::GameObject& target);
    // Passes click, down and up to the target's handlers and sits at `rect`; nothing calls it.
    void Register(engine::GameObject& target, engine::RectTransform& rect);
    // Covers the rect's screen rectangle (none: nothing).
    void SetupRectTransform(const engine::RectTransform* rect);

    engine::GameObject* Target() const { return _target.Get(); }

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    template <class H>
    using Handlers = std::vector<std::pair<engine::Ref<engine::Component>, H*>>;
    template <class H>
    static Handlers<H> Collect(engine::GameObject& target);
    template <class H, class F>
    static void Pass(const Handlers<H>& handlers, engine::PointerEventData& data, F&& call);
    void Detach();
    void EndDrag(engine::PointerEventData& data);

    Handlers<engine::IPointerClickHandler> _clickHandlers;
    Handlers<engine::IPointerDownHandler> _downHandlers;
    Handlers<engine::IPointerUpHandler> _upHandlers;
    Handlers<engine::IBeginDragHandler> _beginDrag;
    Handlers<engine::IEndDragHandler> _endDrag;
    Handlers<engine::IDragHandler> _drag;
    Handlers<engine::IPointerExitHandler> _pointerExitHandlers;
    engine::Ref<engine::GameObject> _target;
    engine::Ref<engine::RectTransform> _targetRect;
    bool _isDrag = false;
    bool _isPressed = false;
    int _pointerId = 0;
    engine::Ref<engine::Button> targetButton;
    engine::Ref<ButtonAnimator> buttonAnimator;
    engine::Ref<engine::Component> sceneReceiver;
    bool breakClick = false;
    engine::EventToken _buttonToken = 0;
    engine::EventToken _brokenToken = 0;
};

}  // namespace UI::Highlights
