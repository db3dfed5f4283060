/*
 * Drives building steps from start to completion by polling. Starting a step records its time on
 * the member, and a routine then looks once a second for members whose time has run out and
 * completes them. Forced finishing goes through the same Complete, so both ways raise the same
 * event and play the same sound. Listeners run inside these calls, after the member's state has
 * changed.
 */
#include "village/VillageUpgrades.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "analytics/Analytic.h"
#include "analytics/events/ProgressEvents.h"
#include "engine/core/Log.h"
#include "foundation/core/Routiner.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"
#include "village/Building.h"
#include "village/Village.h"

namespace {

// Null for a member that is not a Building; the callers then send no analytics event, which needs
// a building type and level.
const Building* AsBuilding(const UpgradeableBuilding* member) { return dynamic_cast<const Building*>(member); }

}  // namespace

VillageUpgrades::~VillageUpgrades() = default;

// Before Init has stored the village, or when it found none, the profile is asked on each call,
// and a profile whose village is not created yet counts as no village.
std::shared_ptr<Village> VillageUpgrades::PlayerVillage() const {
    if (village_) return village_;
    auto profile = PlayerData::Registered();
    return profile && profile->IsVillageCreated() ? profile->Village() : nullptr;
}

void VillageUpgrades::Init() {
    auto profile = PlayerData::Registered();
    village_ = profile ? profile->Village() : nullptr;
    if (village_) {
        addHook_ = engine::Subscription(village_->OnMemberAdded,
                                        village_->OnMemberAdded.Add([this](const std::shared_ptr<IVillageMember>& member) {
                                            auto building = std::dynamic_pointer_cast<Building>(member);
                                            // Level -1 marks a building still to be constructed.
                                            // One that joins with a higher level is already built
                                            // and starts no timer.
                                            if (building && building->Level() == -1) StartOrResumeUpgrade(building);
                                        }));
    } else {
        engine::Debug::LogError("[VillageUpgrades] No player village to run the timers of");
    }
    // The timer starts even without a village: its rounds ask PlayerVillage again and simply find
    // no members until there is one.
    Quenth::Routiner::StartRoutine(UpgradesTimer());
}

std::vector<std::shared_ptr<UpgradeableBuilding>> VillageUpgrades::Upgradeables() const {
    std::vector<std::shared_ptr<UpgradeableBuilding>> list;
    if (auto village = PlayerVillage())
        for (auto& building : village->BuildingsData()) list.push_back(std::move(building));
    return list;
}

std::vector<std::shared_ptr<UpgradeableBuilding>> VillageUpgrades::NowUpgrading() const {
    auto list = Upgradeables();
    // A member whose time has run out stays upgrading until the next round completes it; it is
    // left out here because nothing remains to wait for.
    std::erase_if(list, [](const auto& b) { return !b->Upgrading() || b->JustUpgraded(); });
    return list;
}

bool VillageUpgrades::InVillage(const UpgradeableBuilding* building) const {
    const auto list = Upgradeables();
    // Compares addresses, so another object with the same type and level does not count as the
    // member.
    return std::any_of(list.begin(), list.end(), [building](const auto& b) { return b.get() == building; });
}

void VillageUpgrades::SaveVillage() const {
    auto profile = PlayerData::Registered();
    if (profile && profile->IsVillageCreated()) profile->Village()->Save();
}

void VillageUpgrades::StartOrResumeUpgrade(const std::shared_ptr<UpgradeableBuilding>& building) {
    if (building->Upgrading()) throw std::logic_error("Attempt to start upgrade of already upgrading building");
    // The time is set before the events so that listeners already see the step running, and the
    // village is saved after them so that the file also holds what they changed in it.
    building->SetupUpgradeTime();
    OnMemberStartUpgrade.InvokeGuarded(building);
    AudioManager::Play(EventNames::Building_Upgrade);
    OnMemberUpgradeStartOrResume.InvokeGuarded(building);
    SaveVillage();
    if (const Building* b = AsBuilding(building.get()))
        Analytics::Analytic::FireEvent(Analytics::Events::Progress::BuildingUpgradeBeginEvent(b->BuildingType(), b->Level()));
}

void VillageUpgrades::CancelUpgrade(const std::shared_ptr<UpgradeableBuilding>& building) {
    if (!building) throw std::invalid_argument("Attempt to cancel upgrade of null building");
    if (!building->Upgrading()) throw std::logic_error("Attempt to cancel upgrade of not upgrading building");
    // Membership is tested last because it builds the whole member list, while the two tests
    // before it look at the member alone.
    if (!InVillage(building.get())) throw std::logic_error("Attempt to cancel upgrade of building not in village");
    building->ClearUpgradeTime();
    OnMemberUpgradeCancelled.InvokeGuarded(building);
    SaveVillage();
    if (const Building* b = AsBuilding(building.get()))
        Analytics::Analytic::FireEvent(Analytics::Events::Progress::BuildingUpgradeCancelEvent(b->BuildingType(), b->Level()));
}

void VillageUpgrades::Complete(const std::shared_ptr<UpgradeableBuilding>& building) {
    // The time is cleared before OnUpgrade because that call writes the village file: in the other
    // order the file would still hold the finished step as running. Listeners come last and so see
    // the new level with no step in progress.
    building->ClearUpgradeTime();
    building->OnUpgrade();  // the new level writes the village file
    OnMemberUpgraded.InvokeGuarded(building);
    AudioManager::Play(EventNames::Building_Upgrade_Finish);
}

void VillageUpgrades::ForceFinishUpgrade(const std::shared_ptr<UpgradeableBuilding>& building) {
    if (!building) throw std::invalid_argument("Attempt to force finish null building");
    if (!building->Upgrading()) throw std::logic_error("Attempt to force finish upgrade of not upgrading building");
    if (!InVillage(building.get())) throw std::logic_error("Attempt to force finish upgrade of building not in village");
    Complete(building);
    // The level is read after Complete, so the event carries the level just reached, whereas the
    // cancel event carries the level the building stayed at.
    if (const Building* b = AsBuilding(building.get()))
        Analytics::Analytic::FireEvent(Analytics::Events::Progress::BuildingUpgradeBoostEvent(b->BuildingType(), b->Level()));
}

bool VillageUpgrades::CanUpgrade(const std::shared_ptr<UpgradeableBuilding>& building) const {
    if (!building) throw std::invalid_argument("Attempt to know if can upgrade null building");
    if (!InVillage(building.get())) throw std::logic_error("Attempt to check upgrade of building not in village");
    return building->CanUpgrade();
}

void VillageUpgrades::RunRound() {
    // The due members are gathered before the first one completes, since a completion or its
    // listeners may change the village. The list shares ownership, so a member removed meanwhile
    // stays alive until its turn, and one that falls due during the round waits for the next.
    std::vector<std::shared_ptr<UpgradeableBuilding>> due;
    for (auto& building : Upgradeables())
        if (building->JustUpgraded()) due.push_back(std::move(building));
    for (const auto& building : due) {
        try {
            Complete(building);
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
    }
}

engine::Routine VillageUpgrades::UpgradesTimer() {
    while (true) {
        // The wait comes first, so the first round runs a second after Init and not inside it.
        co_await engine::Seconds(1.0f);
        RunRound();
    }
}
