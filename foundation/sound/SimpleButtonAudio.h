#pragma once
// The click sound of any UI element: put it beside the element's graphic and every press on
// the element plays "event:/Interface/Main_Click".
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

class SimpleButtonAudio : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData& eventData) override;
};
