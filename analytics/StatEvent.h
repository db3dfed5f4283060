#pragma once
// Base of every analytics record: a name, a category and two maps. Construction fills the
// common parameters (profile level, last campaign mission, play minutes, current place) and
// the arguments the providers send; the concrete record then adds its own parameters, which
// also appear under Arguments["Parameters"] since that entry is the same map. A record is not
// changed after it is fired.
#include <memory>
#include <string>

#include "analytics/EventType.h"
#include "analytics/StatValue.h"

namespace Analytics::Events {

class StatEvent {
public:
    virtual ~StatEvent() = default;
    StatEvent(const StatEvent&) = delete;
    StatEvent& operator=(const StatEvent&) = delete;
    StatEvent(StatEvent&&) = default;
    StatEvent& operator=(StatEvent&&) = default;

    virtual std::string EventName() const = 0;

    Events::EventType EventType;
    // "Type", "UserID", "DateTime", "Parameters", in this order.
    StatParameters Arguments;

    // Read access for providers and tests; the map itself belongs to the record.
    const StatParameters& ParametersView() const { return *Parameters; }

protected:
    explicit StatEvent(Events::EventType type);
    void AddParameter(const std::string& key, StatValue value) { (*Parameters)[key] = std::move(value); }

    std::shared_ptr<StatParameters> Parameters;
};

}  // namespace Analytics::Events
