#include "analytics/StatEvent.h"

namespace Analytics::Events {

StatEvent::StatEvent(EventType type) : eventType(type) {
    // The common parameters read from the player profile, the campaign and the play-time
    // tracker ("PlayerLevel", "LastCampaign", "PlayTime", "SpotType", and the "UserID"
    // argument) join here once those exist; records built before that carry the rest.
    Arguments["Type"] = StatEnum{static_cast<int>(type), EventTypeName(type)};
    Arguments["DateTime"] = engine::DateTime::UtcNow();
    Arguments["Parameters"] = Parameters;
}

}  // namespace Analytics::Events
