/*
 * Passes a UI element's drag callbacks straight on to listeners, holding no state of its own. A
 * drag step reaches both the scene event and the code-side one, while begin and end reach
 * code-side listeners only.
 */
#pragma once
// Relays the three drag events of one UI element to a scene-configured event and three
// code-side callbacks.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"

class DragReceiver : public engine::Component,
                     public engine::IDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IEndDragHandler {
public:
    engine::UIEvent<> onDrag;
    engine::Event<engine::PointerEventData&> OnDrag1;
    engine::Event<engine::PointerEventData&> OnDragBegin;
    engine::Event<engine::PointerEventData&> OnDragEnd;

    // onDrag carries no data and runs first, so scene listeners have already acted when OnDrag1
    // hands the pointer data to code.
    void OnDrag(engine::PointerEventData& data) override {
        onDrag.Invoke();
        OnDrag1.Invoke(data);
    }
    void OnBeginDrag(engine::PointerEventData& data) override { OnDragBegin.Invoke(data); }
    void OnEndDrag(engine::PointerEventData& data) override { OnDragEnd.Invoke(data); }
};
