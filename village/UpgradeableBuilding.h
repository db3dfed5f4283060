#pragma once
// The timing state of a construction or an upgrade: the start moment while one runs. The
// moment is an instant on the wall clock; every figure below is computed from it and now.
#include <optional>

#include "engine/core/DateTime.h"
#include "village/VillageMemberTweener.h"

class UpgradeableBuilding : public VillageMemberTweener {
public:
    static constexpr const char* AccelerationTable = "Acceleration";

    // The duration of the running step, in whole seconds.
    virtual int UpgradeCostTime() const = 0;
    // Pays the step's XP and raises the level.
    virtual void OnUpgrade() = 0;
    virtual bool CanUpgrade() const = 0;
    virtual bool CanCancelUpgrade() const = 0;

    // On the device's local clock.
    std::optional<engine::DateTime> UpgradeStartTime() const;
    bool Upgrading() const { return _upgradeStartTime.has_value(); }
    // Whole seconds from now to the due moment, toward zero (negative once overdue); 0 when idle.
    int RemainingUpgradeTimeSeconds() const;
    // Due once less than one second is left.
    bool JustUpgraded() const { return Upgrading() && RemainingUpgradeTimeSeconds() <= 0; }
    // The share done, 0..1; 1 for a step that takes no time. A clock set back reads 0, not less.
    float CurrentUpgradeValue01() const;
    // The finish-now price. A clock set back cannot price more than the whole step.
    int GemsUpgradeCost() const;

    // Neither raises OnValuesChanged: the upgrade service writes the file itself.
    void SetupUpgradeTime();
    void ClearUpgradeTime() { _upgradeStartTime.reset(); }

    // The Gems price of finishing `seconds` at once, from "Acceleration"; at least 1. A table
    // without a usable row throws std::out_of_range, as a missing one does.
    static int SecondsToGems(int seconds);

protected:
    // The start as an instant (universal time).
    std::optional<engine::DateTime> _upgradeStartTime;

private:
    friend class Utility::BsonAccess;
    static void BsonFields(Utility::BsonFieldList<UpgradeableBuilding>& f);
};

ATOLL_BSON_RECORD(UpgradeableBuilding, "UpgradeableBuilding", VillageMemberTweener);
