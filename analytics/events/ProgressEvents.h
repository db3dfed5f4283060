/*
 * Defines the records for the stages of a building upgrade and for time played. The upgrade
 * records share one base that adds their parameters, so they differ only in the event name; the
 * play-time record derives straight from the category base.
 */
#pragma once
// Progress records: building upgrades and play minutes.
#include <string>

#include "analytics/StatEvent.h"
#include "foundation/enums/BuildingType.h"

namespace Analytics::Events::Progress {

class ProgressEvent : public StatEvent {
protected:
    ProgressEvent() : StatEvent(EventType::Progress) {}
};

// "Building" then "Level".
class BuildingUpgradeRecord : public ProgressEvent {
protected:
    // The level is stored as passed; the caller decides which level it means.
    BuildingUpgradeRecord(BuildingType building, int level) {
        AddParameter("Building", building);
        AddParameter("Level", level);
    }
};

class BuildingUpgradeBeginEvent : public BuildingUpgradeRecord {
public:
    BuildingUpgradeBeginEvent(BuildingType building, int level) : BuildingUpgradeRecord(building, level) {}
    std::string EventName() const override { return "Building upgrade begin"; }
};

class BuildingUpgradeBoostEvent : public BuildingUpgradeRecord {
public:
    BuildingUpgradeBoostEvent(BuildingType building, int level) : BuildingUpgradeRecord(building, level) {}
    std::string EventName() const override { return "Building upgrade boost"; }
};

class BuildingUpgradeCancelEvent : public BuildingUpgradeRecord {
public:
    BuildingUpgradeCancelEvent(BuildingType building, int level) : BuildingUpgradeRecord(building, level) {}
    std::string EventName() const override { return "Building upgrade canceled"; }
};

class PlayTimeEvent : public ProgressEvent {
public:
    // This key differs in case from the common "PlayTime". Keys are distinct strings, so the
    // record carries both entries and neither overwrites the other.
    explicit PlayTimeEvent(int minutes) { AddParameter("Playtime", minutes); }
    std::string EventName() const override { return "Playtime"; }
};

}  // namespace Analytics::Events::Progress
