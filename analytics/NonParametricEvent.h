#pragma once
// A record with a caller-given name and category and no parameters of its own.
#include <string>
#include <utility>

#include "analytics/StatEvent.h"

namespace Analytics::Events {

class NonParametricEvent : public StatEvent {
public:
    NonParametricEvent(std::string name, Events::EventType type) : StatEvent(type), name_(std::move(name)) {}
    std::string EventName() const override { return name_; }

private:
    std::string name_;
};

}  // namespace Analytics::Events
