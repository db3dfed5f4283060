/*
 * Lets code listen to a touch surface without knowing which receiver the scene uses. The interface
 * joins the engine's six pointer handlers with add and remove operations, and InputHandlerEvents
 * backs those operations with one event for each kind. A receiver derived from it overrides the
 * handlers, applies its own filters and then invokes the matching event, so listeners hear only
 * what the receiver lets through.
 */
#pragma once
// What a touch surface offers to code: the six pointer events of the UI event system, each with
// a code-side callback that listeners join and leave. Implemented by the scene's touch receivers
// (and by any other full-screen surface, such as an editor's).
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

namespace BQInterfaces {

using PointerListener = std::function<void(engine::PointerEventData&)>;

// The bases are virtual so that a class which also reaches one of these handlers through another
// virtual path holds a single copy of it, and a cast to that handler stays unambiguous.
class IInputHandler : public virtual engine::IPointerDownHandler,
                      public virtual engine::IPointerUpHandler,
                      public virtual engine::IPointerClickHandler,
                      public virtual engine::IBeginDragHandler,
                      public virtual engine::IEndDragHandler,
                      public virtual engine::IDragHandler {
public:
    // The returned token is the only handle for leaving again, since two std::function objects
    // can't be compared. A listener that means to leave must keep it.
    virtual engine::EventToken AddPointerClickListener(PointerListener listener) = 0;
    virtual void RemovePointerClickListener(engine::EventToken token) = 0;
    virtual engine::EventToken AddPointerDownListener(PointerListener listener) = 0;
    virtual void RemovePointerDownListener(engine::EventToken token) = 0;
    virtual engine::EventToken AddPointerUpListener(PointerListener listener) = 0;
    virtual void RemovePointerUpListener(engine::EventToken token) = 0;
    virtual engine::EventToken AddDragListener(PointerListener listener) = 0;
    virtual void RemoveDragListener(engine::EventToken token) = 0;
    virtual engine::EventToken AddBeginDragListener(PointerListener listener) = 0;
    virtual void RemoveBeginDragListener(engine::EventToken token) = 0;
    virtual engine::EventToken AddEndDragListener(PointerListener listener) = 0;
    virtual void RemoveEndDragListener(engine::EventToken token) = 0;
};

// The six callbacks and their add/remove operations, shared by the receivers.
class InputHandlerEvents : public IInputHandler {
public:
    // These events are public because the receivers raise them by name. They differ from the
    // handlers by the Event suffix: OnPointerClick is what the UI event system calls,
    // OnPointerClickEvent is what listeners have joined.
    engine::Event<engine::PointerEventData&> OnPointerClickEvent;
    engine::Event<engine::PointerEventData&> OnPointerDownEvent;
    engine::Event<engine::PointerEventData&> OnPointerUpEvent;
    engine::Event<engine::PointerEventData&> OnDragEvent;
    engine::Event<engine::PointerEventData&> OnBeginDragEvent;
    engine::Event<engine::PointerEventData&> OnEndDragEvent;

    // Each pair below works on its own event, so a token must go back to the remove method of the
    // same kind.
    engine::EventToken AddPointerClickListener(PointerListener l) override { return OnPointerClickEvent.Add(std::move(l)); }
    void RemovePointerClickListener(engine::EventToken t) override { OnPointerClickEvent.Remove(t); }
    engine::EventToken AddPointerDownListener(PointerListener l) override { return OnPointerDownEvent.Add(std::move(l)); }
    void RemovePointerDownListener(engine::EventToken t) override { OnPointerDownEvent.Remove(t); }
    engine::EventToken AddPointerUpListener(PointerListener l) override { return OnPointerUpEvent.Add(std::move(l)); }
    void RemovePointerUpListener(engine::EventToken t) override { OnPointerUpEvent.Remove(t); }
    engine::EventToken AddDragListener(PointerListener l) override { return OnDragEvent.Add(std::move(l)); }
    void RemoveDragListener(engine::EventToken t) override { OnDragEvent.Remove(t); }
    engine::EventToken AddBeginDragListener(PointerListener l) override { return OnBeginDragEvent.Add(std::move(l)); }
    void RemoveBeginDragListener(engine::EventToken t) override { OnBeginDragEvent.Remove(t); }
    engine::EventToken AddEndDragListener(PointerListener l) override { return OnEndDragEvent.Add(std::move(l)); }
    void RemoveEndDragListener(engine::EventToken t) override { OnEndDragEvent.Remove(t); }
};

}  // namespace BQInterfaces
