#pragma once
// Reports a press of the button it sits beside as a NonParametricEvent with the editor-set name
// and category. The button calls OnClick (FireEvent) when it is pressed.
#include <string>

#include "analytics/EventType.h"
#include "engine/scene/Component.h"

namespace Analytics {

class AnalyticsEventButton : public engine::Component {
public:
    AnalyticsEventButton() = default;
    AnalyticsEventButton(std::string eventName, Events::EventType eventType)
        : _eventName(std::move(eventName)), _eventType(eventType) {}

    void FireEvent();
    // The button's click listener.
    void OnClick() { FireEvent(); }

    std::string _eventName;
    Events::EventType _eventType = Events::EventType::Interface;
};

}  // namespace Analytics
