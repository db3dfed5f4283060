#pragma once
// Opening records: chests opened and the game's launch.
#include <string>

#include "analytics/StatEvent.h"
#include "foundation/enums/ChestType.h"

namespace Analytics::Events::Opening {

class OpeningEvent : public StatEvent {
protected:
    OpeningEvent() : StatEvent(EventType::Opening) {}
};

class OpeningChestEvent : public OpeningEvent {
public:
    explicit OpeningChestEvent(Enums::ChestType chest) { AddParameter("Chest", chest); }
    std::string EventName() const override { return "Chest opening"; }
};

}  // namespace Analytics::Events::Opening

namespace Analytics::Events::Test {

class GameStartedEvent : public Opening::OpeningEvent {
public:
    // "LaunchTime" is the local date and time of the launch, "yyyy-MM-dd HH:mm:ss".
    GameStartedEvent();
    explicit GameStartedEvent(const engine::DateTime& launchLocal);
    std::string EventName() const override { return "Game Opened"; }

    static std::string LaunchTimeText(const engine::DateTime& local);
};

}  // namespace Analytics::Events::Test
