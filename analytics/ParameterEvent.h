#pragma once
// A record with a caller-given name and a text map of its own (EventData), the form the
// attribution channel sends; its Parameters carry only the common four.
#include <string>
#include <utility>

#include "analytics/StatEvent.h"
#include "foundation/save/OrderedMap.h"

namespace Analytics::Events {

using TextParameters = Utility::OrderedMap<std::string, std::string>;

class ParameterEvent : public StatEvent {
public:
    ParameterEvent(Events::EventType type, std::string name) : StatEvent(type), name_(std::move(name)) {}
    // The map is copied: later changes to the caller's map do not reach the record.
    ParameterEvent(Events::EventType type, std::string name, const TextParameters& data)
        : StatEvent(type), EventData(data), name_(std::move(name)) {}
    std::string EventName() const override { return name_; }

    TextParameters EventData;

private:
    std::string name_;
};

}  // namespace Analytics::Events
