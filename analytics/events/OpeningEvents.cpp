/*
 * Builds the launch record from the current local time, or from a time the caller passes in.
 */
#include "analytics/events/OpeningEvents.h"

#include <fmt/format.h>

namespace Analytics::Events::Test {

GameStartedEvent::GameStartedEvent() : GameStartedEvent(engine::DateTime::Now()) {}

GameStartedEvent::GameStartedEvent(const engine::DateTime& launchLocal) {
    AddParameter("LaunchTime", LaunchTimeText(launchLocal));
}

// Fields are padded with zeros to a fixed width: 7:4:9 becomes 07:04:09.
std::string GameStartedEvent::LaunchTimeText(const engine::DateTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                       t.Second());
}

}  // namespace Analytics::Events::Test
