/*
 * Defines the records for battles and for the buildings and squads destroyed in them. BattleEvent
 * fixes the category, each concrete constructor adds its parameters after the common ones, and
 * EventName gives the name the providers send. The order of the AddParameter calls is the order of
 * the keys in the output.
 */
#pragma once
// Battle records. The start and the finish share the name "FinishBattle"; only the finish has
// "Result" and "Elo".
#include <string>

#include "analytics/SpotType.h"
#include "analytics/StatEvent.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/UnitType.h"

namespace Analytics::Events::Battle {

class BattleEvent : public StatEvent {
protected:
    // StatEvent also has a field called EventType. Before "::" the language ignores fields, so
    // this still names the enumeration.
    BattleEvent() : StatEvent(EventType::Battle) {}
};

class BattleResultEvent : public BattleEvent {
public:
    BattleResultEvent(bool win, int elo) {
        // The flag stays a flag: as text, a win reads "true", not "1".
        AddParameter("Result", win);
        AddParameter("Elo", elo);
    }
    std::string EventName() const override { return "Battle end"; }
};

class BuildingDestroyedEvent : public BattleEvent {
public:
    BuildingDestroyedEvent(BuildingType building, int level) {
        AddParameter("Building", building);
        AddParameter("Level", level);
    }
    std::string EventName() const override { return "Building destroyed"; }
};

// "Squad" then "Level".
class SquadDestroyedRecord : public BattleEvent {
protected:
    // Both squad records get their parameters here, so changing a key or the order changes both.
    SquadDestroyedRecord(UnitType squad, int level) {
        AddParameter("Squad", squad);
        AddParameter("Level", level);
    }
};

class EnemySquadDestroyedEvent : public SquadDestroyedRecord {
public:
    EnemySquadDestroyedEvent(UnitType squad, int level) : SquadDestroyedRecord(squad, level) {}
    std::string EventName() const override { return "Enemy squad destroyed"; }
};

class FriendSquadDestroyed : public SquadDestroyedRecord {
public:
    FriendSquadDestroyed(UnitType squad, int level) : SquadDestroyedRecord(squad, level) {}
    std::string EventName() const override { return "Friend squad destroyed"; }
};

class StartBattleEvent : public BattleEvent {
public:
    // The battle type is the caller's value, kept apart from the common "SpotType", which comes
    // from the play-time reading.
    explicit StartBattleEvent(SpotType battleType) { AddParameter("BattleType", battleType); }
    std::string EventName() const override { return "FinishBattle"; }
};

class FinishBattleEvent : public BattleEvent {
public:
    // Arena, a loss and 1200 add "BattleType" Arena, "Result" false and "Elo" 1200.
    FinishBattleEvent(SpotType battleType, bool win, int elo) {
        AddParameter("BattleType", battleType);
        AddParameter("Result", win);
        AddParameter("Elo", elo);
    }
    std::string EventName() const override { return "FinishBattle"; }
};

}  // namespace Analytics::Events::Battle
