/*
 * Reports that the shop was opened at a resource. The resource is a parameter, not part of the
 * event name, so the name stays the same for different resources.
 */
#pragma once
// Transition records: the shop opened at a resource.
#include <string>

#include "analytics/StatEvent.h"
#include "foundation/enums/ResourceType.h"

namespace Analytics::Events::Transition {

class TransitionEvent : public StatEvent {
protected:
    TransitionEvent() : StatEvent(EventType::Transition) {}
};

class TransitionToShopEvent : public TransitionEvent {
public:
    explicit TransitionToShopEvent(ResourceType resource) { AddParameter("Resource", resource); }
    std::string EventName() const override { return "Transition to resource in shop"; }
};

}  // namespace Analytics::Events::Transition
