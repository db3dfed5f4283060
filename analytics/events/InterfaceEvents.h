/*
 * Reports opened windows under one event name: the window is told apart by its parameter, so a new
 * window needs no new record type.
 */
#pragma once
// Interface records: windows opened.
#include <string>

#include "analytics/StatEvent.h"

namespace Analytics::Events::Interface {

class InterfaceEvent : public StatEvent {
protected:
    InterfaceEvent() : StatEvent(EventType::Interface) {}
};

class OpenWindowEvent : public InterfaceEvent {
public:
    explicit OpenWindowEvent(const std::string& windowName) { AddParameter("Window Name", windowName); }
    std::string EventName() const override { return "Opened window"; }
};

}  // namespace Analytics::Events::Interface
