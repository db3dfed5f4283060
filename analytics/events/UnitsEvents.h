/*
 * Defines the records for unit cards and squads. UnitsEvent fixes the category; records about an
 * action on a squad go through UnitsActionEvent, which adds unit and level, and differ only in
 * name. The namespaces are closed and reopened because UnitsActionEvent belongs to the outer one,
 * yet must follow its base and precede the records derived from it.
 */
#pragma once
// Units records: cards from chests, squads created, upgraded, dismantled and moved.
#include <string>

#include "analytics/StatEvent.h"
#include "foundation/enums/ChestType.h"
#include "foundation/enums/UnitType.h"

namespace Analytics::Events::Units {

class UnitsEvent : public StatEvent {
protected:
    UnitsEvent() : StatEvent(EventType::Units) {}
};

// The counts become one nested object keyed by unit name, not one parameter per unit, and the
// list's order is kept.
class UnitsAddedFromChestEvent : public UnitsEvent {
public:
    // The chest type is part of the call but not of the record.
    UnitsAddedFromChestEvent(Enums::ChestType /*chest*/, UnitCounts units) { AddParameter("Units", std::move(units)); }
    std::string EventName() const override { return "Units added from chest"; }
};

// Carries the unit alone, with no level, so it derives from UnitsEvent and not from the action
// base.
class UnitsCreatedEvent : public UnitsEvent {
public:
    explicit UnitsCreatedEvent(UnitType unit) { AddParameter("Unit", unit); }
    std::string EventName() const override { return "Unit created"; }
};

}  // namespace Analytics::Events::Units

namespace Analytics {

// A squad action: adds "Unit" then "Level".
class UnitsActionEvent : public Events::Units::UnitsEvent {
protected:
    // The single place where squad actions get their keys; a change here reaches the dragged,
    // upgrade and disassemble records alike.
    UnitsActionEvent(UnitType unit, int level) {
        AddParameter("Unit", unit);
        AddParameter("Level", level);
    }
};

class UnitsDraggedToVillageEvent : public UnitsActionEvent {
public:
    UnitsDraggedToVillageEvent(UnitType unit, int level) : UnitsActionEvent(unit, level) {}
    std::string EventName() const override { return "Units dragged to village"; }
};

}  // namespace Analytics

namespace Analytics::Events::Units {

// The unqualified base name is found in the enclosing Analytics namespace.
class UpgradeUnitsEvent : public UnitsActionEvent {
public:
    UpgradeUnitsEvent(UnitType unit, int level) : UnitsActionEvent(unit, level) {}
    std::string EventName() const override { return "Upgrade units"; }
};

class DisassembleUnitsEvent : public UnitsActionEvent {
public:
    DisassembleUnitsEvent(UnitType unit, int level) : UnitsActionEvent(unit, level) {}
    std::string EventName() const override { return "Disassemble units"; }
};

class UnitsDraggedToBarracksEvent : public UnitsActionEvent {
public:
    UnitsDraggedToBarracksEvent(UnitType unit, int level) : UnitsActionEvent(unit, level) {}
    std::string EventName() const override { return "Units dragged to barracks"; }
};

class UnitsDraggedToShelfEvent : public UnitsActionEvent {
public:
    UnitsDraggedToShelfEvent(UnitType unit, int level) : UnitsActionEvent(unit, level) {}
    std::string EventName() const override { return "Units dragged to shelf"; }
};

}  // namespace Analytics::Events::Units
