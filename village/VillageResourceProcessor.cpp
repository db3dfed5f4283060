/*
 * Converts raw resources into finished ones at an hourly speed, for Treasury and Workshop, each
 * with its own saved record. Time is not counted in ticks: a record keeps a start time, and Settle
 * turns the hours since then into whole units, so time with the program closed counts as well.
 * After Init, village and upgrade events start, stop or collect a record, and a routine settles
 * both about once a second. NeedsToSave is set when a saved field changes and cleared when the
 * record's file raises OnSaved.
 */
#include "village/VillageResourceProcessor.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/BuildingTypeExtensions.h"
#include "foundation/core/Routiner.h"
#include "foundation/profile/PlayerData.h"
#include "village/Building.h"
#include "village/Village.h"
#include "village/VillageUpgrades.h"

using Process = VillageResourceProcessor::ResourceProcess;

// --- one record ---

Process::ResourceProcess() : _processStart(engine::DateTime::UtcNow()) {}

// Settle adds the units to this record, and the same number leaves the source here. Without a
// linked source the stock is 0 and nothing is converted.
void Process::Convert() {
    const int stock = LinkedResourceFrom ? LinkedResourceFrom->Value() : 0;
    if (const int taken = Settle(stock); taken > 0 && LinkedResourceFrom) LinkedResourceFrom->SetValue(stock - taken);
}

// Takes the stock as a cap and returns the units made. At speed 10 and 0.25 hours the amount is
// 2.5: 2 units are booked and the start moves to 0.05 hours ago, so the remaining half is not
// lost. With a stock of 1 the amount is cut to 1 and the start becomes now.
int Process::Settle(int stock) {
    const engine::DateTime now = engine::DateTime::UtcNow();
    const float hours = static_cast<float>((now - _processStart).TotalHours());
    float amount = _processing ? _processSpeed * hours : 0.0f;
    // A start in the future gives negative hours, which end as 0 here.
    amount = std::clamp(amount, 0.0f, static_cast<float>(std::max(stock, 0)));
    const float whole = std::trunc(amount);
    // Below one unit the start stays untouched, so small amounts grow from round to round.
    if (whole < 1.0f) return 0;
    const float rest = std::fmod(amount, 1.0f);
    const float speed = _processSpeed != 0.0f ? _processSpeed : 1.0f;
    _processStart = now - engine::TimeSpan::FromHours(static_cast<double>(rest / speed));
    _resourceCount += whole;
    NeedsToSave = true;
    return static_cast<int>(whole);
}

// Converts first, so that units due by now are handed over too; without a linked target they stay
// in the record.
void Process::Collect() {
    Convert();
    const float whole = std::trunc(_resourceCount);
    if (whole >= 1.0f && LinkedResourceTo) {
        LinkedResourceTo->SetValue(LinkedResourceTo->Value() + static_cast<int>(whole));
        _resourceCount -= whole;
        NeedsToSave = true;
    }
}

void Process::SetProcessSpeed(float speed) {
    // The time up to now is settled at the old speed before the new one applies.
    Convert();
    if (speed == _processSpeed) return;
    _processSpeed = speed;
    NeedsToSave = true;
}

void Process::SetProcessing(bool processing) {
    if (processing == _processing) return;
    if (processing) {
        // A clock set back must not count the same time twice: the kept start stays.
        _processStart = std::max(engine::DateTime::UtcNow(), _processStart);
    } else {
        // Must come before the flag changes, since Settle yields nothing while _processing is
        // false.
        Convert();
    }
    _processing = processing;
    NeedsToSave = true;
}

// The two links are left out of the file; Linked sets them again on use.
void Process::BsonFields(Utility::BsonFieldList<Process>& f) {
    f.Add("_processSpeed", &Process::_processSpeed);
    f.Add("_processStart", &Process::_processStart);
    f.Add("_resourceCount", &Process::_resourceCount);
    f.Add("_processing", &Process::_processing);
}

// --- the processor ---

VillageResourceProcessor::VillageResourceProcessor()
    : treasuryProcess_(std::make_unique<Record>(TreasuryFile, nullptr)),
      logsProcess_(std::make_unique<Record>(LogsFile, nullptr)) {}

VillageResourceProcessor::~VillageResourceProcessor() = default;

Process& VillageResourceProcessor::Linked(Record& record, ResourceType from, ResourceType to) {
    Process& process = *record.Value();
    // Linked on every use: a developer clear-data replaces the record object.
    if (auto profile = PlayerData::Registered()) {
        if (auto* raw = profile->Resource(from); raw && process.LinkedResourceFrom != raw) process.LinkedResourceFrom = raw;
        if (auto* money = profile->Resource(to); money && process.LinkedResourceTo != money)
            process.LinkedResourceTo = money;
    }
    return process;
}

// Must know the same types as RecordOf: callers check RecordOf for null and then use FileOf
// unchecked.
VillageResourceProcessor::Record* VillageResourceProcessor::FileOf(::BuildingType type) {
    if (type == ::BuildingType::Treasury) return treasuryProcess_.get();
    if (type == ::BuildingType::Workshop) return logsProcess_.get();
    return nullptr;
}

Process* VillageResourceProcessor::RecordOf(::BuildingType type) {
    if (type == ::BuildingType::Treasury) return &Linked(*treasuryProcess_, ResourceType::Treasures, ResourceType::Coins);
    if (type == ::BuildingType::Workshop) return &Linked(*logsProcess_, ResourceType::Logs, ResourceType::Boards);
    return nullptr;
}

void VillageResourceProcessor::Init() {
    for (Record* record : {treasuryProcess_.get(), logsProcess_.get()}) {
        hooks_.emplace_back(record->OnSaved, record->OnSaved.Add([record] {
            if (auto& value = record->Value()) value->NeedsToSave = false;
        }));
    }
    RecordOf(::BuildingType::Treasury);
    RecordOf(::BuildingType::Workshop);

    auto profile = PlayerData::Registered();
    village_ = profile ? profile->Village() : nullptr;
    upgrades_ = Scriptables::GetScriptable<VillageUpgrades>();
    if (upgrades_) {
        // The start of an upgrade collects and stops; its end or cancelling starts again with the
        // production read at that moment.
        auto hook = [this](VillageUpgrades::UpgradeEvent& event, bool collect, bool start) {
            hooks_.emplace_back(event, event.Add([this, collect, start](const std::shared_ptr<UpgradeableBuilding>& member) {
                OnHook(std::dynamic_pointer_cast<IVillageMember>(member), collect, start);
            }));
        };
        hook(upgrades_->OnMemberStartUpgrade, true, false);
        hook(upgrades_->OnMemberUpgradeCancelled, false, true);
        hook(upgrades_->OnMemberUpgraded, false, true);
    }
    if (village_) {
        hooks_.emplace_back(village_->OnMemberAdded, village_->OnMemberAdded.Add([this](const std::shared_ptr<IVillageMember>& m) {
            OnHook(m, false, true);
        }));
        hooks_.emplace_back(village_->OnMemberRemoved,
                            village_->OnMemberRemoved.Add([this](const std::shared_ptr<IVillageMember>& m) {
                                OnHook(m, true, false);
                            }));
    } else {
        engine::Debug::LogError("[VillageResourceProcessor] No player village to convert for");
    }
    Quenth::Routiner::StartRoutine(ProcessingTimer());
}

void VillageResourceProcessor::OnHook(const std::shared_ptr<IVillageMember>& member, bool collect, bool start) {
    auto* building = dynamic_cast<Building*>(member.get());
    if (!building) return;
    if (collect) CollectResource(*building);
    if (start) StartResourceProcess(*building);
    else StopResourceProcess(*building);
}

// Does not settle first, so the count is that of the last conversion.
int VillageResourceProcessor::GetCount(ResourceType resourceType) {
    if (resourceType == ResourceType::Coins) return RecordOf(::BuildingType::Treasury)->ResourceCount();
    if (resourceType == ResourceType::Boards) return RecordOf(::BuildingType::Workshop)->ResourceCount();
    return 0;
}

void VillageResourceProcessor::CollectResource(ResourceType resourceType) {
    // TownHall has no record, so other resources end at the null check.
    const ::BuildingType type = resourceType == ResourceType::Coins    ? ::BuildingType::Treasury
                                : resourceType == ResourceType::Boards ? ::BuildingType::Workshop
                                                                       : ::BuildingType::TownHall;
    Process* process = RecordOf(type);
    if (!process) return;
    process->Collect();
    FileOf(type)->SaveAsync();
}

void VillageResourceProcessor::CollectResource(const Building& building) {
    Process* process = RecordOf(building.BuildingType());
    if (!process) return;
    process->Collect();
    if (process->NeedsToSave) FileOf(building.BuildingType())->SaveAsync();
}

// After a restart a record may still be processing: setting the speed settles the time away at the
// saved speed, and SetProcessing then changes nothing.
void VillageResourceProcessor::StartResourceProcess(const Building& building) {
    Process* process = RecordOf(building.BuildingType());
    if (!process) return;
    process->SetProcessSpeed(static_cast<float>(building.Config().production));
    process->SetProcessing(true);
    FileOf(building.BuildingType())->SaveAsync();
}

void VillageResourceProcessor::StopResourceProcess(const Building& building) {
    Process* process = RecordOf(building.BuildingType());
    if (!process) return;
    process->SetProcessSpeed(static_cast<float>(building.Config().production));
    process->SetProcessing(false);
    FileOf(building.BuildingType())->SaveAsync();
}

void VillageResourceProcessor::StartIdleBuildings() {
    if (!village_) return;
    for (const auto& building : village_->BuildingsData()) {
        // A building under upgrade is left alone until OnMemberUpgraded or
        // OnMemberUpgradeCancelled starts it.
        if (building->Upgrading()) continue;
        try {
            StartResourceProcess(*building);
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
    }
}

void VillageResourceProcessor::RunRound() {
    for (::BuildingType type : {::BuildingType::Treasury, ::BuildingType::Workshop}) {
        // Caught per record, so a failure in one neither skips the other nor ends the timer.
        try {
            Process* process = RecordOf(type);
            process->Convert();
            if (process->NeedsToSave) FileOf(type)->SaveAsync();
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
    }
}

// Runs without end and uses this object in each round, so the processor must outlive the routine.
// Idle buildings are started a frame after the routine begins, before the first round.
engine::Routine VillageResourceProcessor::ProcessingTimer() {
    co_await engine::NextFrame();
    StartIdleBuildings();
    while (true) {
        co_await engine::Seconds(1.0f);
        RunRound();
    }
}
