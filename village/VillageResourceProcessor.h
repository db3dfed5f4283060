#pragma once
// Real-time conversion of raw stock into money: the Treasury turns Treasures into Coins, the
// Workshop Logs into Boards, also while the game is closed. One saved record per building
// type, settled once a second and whenever its building starts, stops or is collected.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/assets/IInitable.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/ResourceType.h"
#include "foundation/save/BsonObject.h"
#include "foundation/save/BsonTypes.h"
#include "foundation/values/SavedIntValue.h"

class Building;
class IVillageMember;
class UpgradeableBuilding;
class Village;
class VillageUpgrades;

class VillageResourceProcessor : public DataAsset, public IInitable {
public:
    // One conversion: raw units per hour, the moment unconverted time counts from (universal
    // time), the converted units waiting, and whether it runs. All arithmetic in single precision.
    class ResourceProcess {
    public:
        // Speed 0, counting from now, nothing waiting, stopped, not yet saved.
        ResourceProcess();

        // Brings the waiting amount up to now: the whole units the time and the raw stock
        // allow move from the stock; the fraction of a unit carries over as time. A clock set
        // back converts nothing and leaves the start where it was.
        void Convert();
        // Convert's arithmetic against a stock of `stock` raw units: answers the whole units
        // taken, which the caller removes from the stock.
        int Settle(int stock);
        // Settles, then pays the whole waiting units into the money.
        void Collect();
        // Settles at the old speed first.
        void SetProcessSpeed(float speed);
        // Off to on counts from now (never from before the kept start); on to off settles first.
        void SetProcessing(bool processing);

        int ResourceCount() const { return static_cast<int>(_resourceCount); }
        float ProcessSpeed() const { return _processSpeed; }
        bool Processing() const { return _processing; }
        const engine::DateTime& ProcessStart() const { return _processStart; }

        void Link(SmartValues::SavedIntValue& from, SmartValues::SavedIntValue& to) {
            LinkedResourceFrom = &from;
            LinkedResourceTo = &to;
        }
        SmartValues::SavedIntValue* LinkedResourceFrom = nullptr;
        SmartValues::SavedIntValue* LinkedResourceTo = nullptr;
        bool NeedsToSave = true;

    private:
        friend class Utility::BsonAccess;
        static void BsonFields(Utility::BsonFieldList<ResourceProcess>& f);

        float _processSpeed = 0;
        engine::DateTime _processStart;
        float _resourceCount = 0;
        bool _processing = false;
    };
    using Record = SmartValues::BsonObject<std::shared_ptr<ResourceProcess>>;

    static constexpr const char* TreasuryFile = "TreasuryProcess";
    static constexpr const char* LogsFile = "LogsProcess";

    VillageResourceProcessor();
    ~VillageResourceProcessor() override;

    // Links the records to the profile, hooks the village and the upgrade service (which must
    // exist: the registry initialises this before VillageUpgrades), starts the timer.
    void Init() override;

    // The waiting Coins (Treasury) or Boards (Workshop); 0 for any other type.
    int GetCount(ResourceType resourceType);
    // Pays the waiting Coins or Boards and writes that record; other types do nothing.
    void CollectResource(ResourceType resourceType);
    // The record of a Treasury or Workshop: pays and writes when it changed.
    void CollectResource(const Building& building);
    // Speed = the building's PRODUCT at its level, then on or off, then the record is written.
    void StartResourceProcess(const Building& building);
    void StopResourceProcess(const Building& building);

    Record& TreasuryProcess() { return *treasuryProcess_; }
    Record& LogsProcess() { return *logsProcess_; }

    // The boot step: every idle building starts, settling the time away. Then the once-a-second
    // round: each record settles and is written when it changed. A throwing settlement is logged.
    void StartIdleBuildings();
    void RunRound();

private:
    engine::Routine ProcessingTimer();
    // The record a building type converts with, linked to the profile; none for other types.
    ResourceProcess* RecordOf(::BuildingType type);
    Record* FileOf(::BuildingType type);
    ResourceProcess& Linked(Record& record, ResourceType from, ResourceType to);
    void OnHook(const std::shared_ptr<IVillageMember>& member, bool collect, bool start);

    std::unique_ptr<Record> treasuryProcess_;
    std::unique_ptr<Record> logsProcess_;
    std::shared_ptr<Village> village_;
    std::shared_ptr<VillageUpgrades> upgrades_;
    std::vector<engine::Subscription> hooks_;
};

ATOLL_BSON_RECORD(VillageResourceProcessor::ResourceProcess, "VillageResourceProcessor+ResourceProcess");
