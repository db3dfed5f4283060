#pragma once
// The real-time timers of construction and upgrades in the player's village: starts a member's
// step, completes it once its time has run out (or at once, for Gems), cancels it, and tells
// the game through four events. The state of a step is the member's own start moment.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/assets/IInitable.h"
#include "village/UpgradeableBuilding.h"

class Village;

class VillageUpgrades : public DataAsset, public IInitable {
public:
    using UpgradeEvent = engine::Event<std::shared_ptr<UpgradeableBuilding>>;

    ~VillageUpgrades() override;

    // Starts the timer and starts every building that joins the village under construction.
    void Init() override;

    // The Building members of the player's village, in member order.
    std::vector<std::shared_ptr<UpgradeableBuilding>> Upgradeables() const;
    // Those upgrading and not yet due.
    std::vector<std::shared_ptr<UpgradeableBuilding>> NowUpgrading() const;

    // Throws std::logic_error for a member already upgrading; nothing else is checked.
    void StartOrResumeUpgrade(const std::shared_ptr<UpgradeableBuilding>& building);
    // Both throw for a null member (std::invalid_argument), one not upgrading and one not in
    // the village (std::logic_error), in that order.
    void CancelUpgrade(const std::shared_ptr<UpgradeableBuilding>& building);
    void ForceFinishUpgrade(const std::shared_ptr<UpgradeableBuilding>& building);
    bool CanUpgrade(const std::shared_ptr<UpgradeableBuilding>& building) const;
    // Whether the very member is among Upgradeables.
    bool InVillage(const UpgradeableBuilding* building) const;

    // One timer round: every member due now completes, in member order. A throwing completion
    // or listener is logged and the round goes on.
    void RunRound();

    UpgradeEvent OnMemberUpgraded;
    UpgradeEvent OnMemberStartUpgrade;
    UpgradeEvent OnMemberUpgradeStartOrResume;
    UpgradeEvent OnMemberUpgradeCancelled;

private:
    engine::Routine UpgradesTimer();
    void Complete(const std::shared_ptr<UpgradeableBuilding>& building);
    void SaveVillage() const;
    std::shared_ptr<Village> PlayerVillage() const;

    std::shared_ptr<Village> village_;
    engine::Subscription addHook_;
};
