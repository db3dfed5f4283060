#pragma once
// Base of every analytics record: a name, a category and two ordered maps of typed values.
// `Parameters` holds the common parameters and then the record's own; `Arguments` is what the
// providers send, and its "Parameters" entry is the same map object, so parameters a concrete
// record adds after the base construction appear there too.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "analytics/EventType.h"
#include "engine/core/DateTime.h"
#include "foundation/save/OrderedMap.h"

namespace Analytics::Events {

// Enumeration members stay typed: their number and member name, for each provider to render.
struct StatEnum {
    int value = 0;
    std::string name;
    bool operator==(const StatEnum&) const = default;
};

class StatMap;
using StatValue = std::variant<bool, std::int64_t, double, std::string, engine::DateTime, StatEnum, std::shared_ptr<StatMap>>;

class StatMap : public Utility::OrderedMap<std::string, StatValue> {};

class StatEvent {
public:
    virtual ~StatEvent() = default;
    StatEvent(const StatEvent&) = delete;
    StatEvent& operator=(const StatEvent&) = delete;

    virtual std::string EventName() const = 0;

    EventType eventType;
    StatMap Arguments;

    const StatMap& GetParameters() const { return *Parameters; }

protected:
    explicit StatEvent(EventType type);
    std::shared_ptr<StatMap> Parameters = std::make_shared<StatMap>();
};

}  // namespace Analytics::Events
