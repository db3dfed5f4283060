// Saving and loading a village-sized polymorphic list: a save should stay well under 2 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "foundation/save/BsonObject.h"
#include "foundation/save/BsonTypes.h"

namespace {

class BenchMember : public virtual Utility::BsonRecord {
public:
    virtual ~BenchMember() = default;
};

struct BenchCell {
    int x = 0;
    int y = 0;
    static void BsonFields(Utility::BsonFieldList<BenchCell>& f) {
        f.Add("x", &BenchCell::x);
        f.Add("y", &BenchCell::y);
    }
};

class BenchBuilding : public BenchMember {
public:
    BenchCell _position;
    int _level = 0;
    int _buildingType = 0;
    engine::DateTime _dateBuilt;
    std::optional<engine::DateTime> _upgradeStartTime;
    static void BsonFields(Utility::BsonFieldList<BenchBuilding>& f) {
        f.Add("_position", &BenchBuilding::_position);
        f.Add("_level", &BenchBuilding::_level);
        f.Add("_buildingType", &BenchBuilding::_buildingType);
        f.Add("_dateBuilt", &BenchBuilding::_dateBuilt);
        f.Add("_upgradeStartTime", &BenchBuilding::_upgradeStartTime);
    }
};

class BenchTemple : public BenchBuilding {
public:
    int titanIndex = -1;
    static void BsonFields(Utility::BsonFieldList<BenchTemple>& f) { f.Add("titanIndex", &BenchTemple::titanIndex); }
};

class BenchSquad : public BenchMember {
public:
    BenchCell _position;
    int _level = 0;
    std::vector<int> _unitTypes{2};
    static void BsonFields(Utility::BsonFieldList<BenchSquad>& f) {
        f.Add("_position", &BenchSquad::_position);
        f.Add("_level", &BenchSquad::_level);
        f.Add("_unitTypes", &BenchSquad::_unitTypes);
    }
};

using Members = std::vector<std::shared_ptr<BenchMember>>;

Members MakeMembers() {
    Members members;
    const engine::DateTime built(2026, 1, 1, 10, 0, 0, 0, engine::DateTimeKind::Local);
    for (int i = 0; i < 200; ++i) {
        std::shared_ptr<BenchMember> member;
        if (i % 3 == 0) {
            auto squad = std::make_shared<BenchSquad>();
            squad->_position = {i % 6, i / 6};
            squad->_unitTypes = {1, 2, 3};
            member = squad;
        } else {
            auto building = i % 3 == 1 ? std::make_shared<BenchBuilding>() : std::make_shared<BenchTemple>();
            building->_position = {i % 6, i / 6};
            building->_level = i % 10;
            building->_dateBuilt = built.AddSeconds(i);
            if (i % 2) building->_upgradeStartTime = built.AddMinutes(i);
            member = building;
        }
        members.push_back(member);
    }
    return members;
}

struct DataFolder {
    DataFolder() {
        engine::Debug::SetTerminalOutput(false);
        path = std::filesystem::temp_directory_path() / "atoll-bench-save-files";
        std::filesystem::create_directories(path);
        engine::Files::SetPersistentDataPath(path);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_SerializeVillage(benchmark::State& state) {
    const Members members = MakeMembers();
    for (auto _ : state) benchmark::DoNotOptimize(Utility::BsonSerializer::Serialize(members));
}
BENCHMARK(BM_SerializeVillage)->Unit(benchmark::kMicrosecond);

void BM_SaveVillageFile(benchmark::State& state) {
    DataFolder folder;
    SmartValues::BsonObject<Members> village("Bench_village_all", {}, false);
    village.SetValue(MakeMembers());
    for (auto _ : state) village.Save();
}
BENCHMARK(BM_SaveVillageFile)->Unit(benchmark::kMicrosecond);

void BM_LoadVillageFile(benchmark::State& state) {
    DataFolder folder;
    Utility::BsonUtility::ToFiles("Bench_village_all", MakeMembers(), ".bson");
    for (auto _ : state) {
        SmartValues::BsonObject<Members> village("Bench_village_all", {}, false);
        benchmark::DoNotOptimize(village.Value().size());
    }
}
BENCHMARK(BM_LoadVillageFile)->Unit(benchmark::kMicrosecond);

}  // namespace

ATOLL_BSON_RECORD(BenchMember, "Bench.Member");
ATOLL_BSON_RECORD(BenchCell, "Bench.Cell");
ATOLL_BSON_RECORD(BenchBuilding, "Bench.Building", BenchMember);
ATOLL_BSON_RECORD(BenchTemple, "Bench.Temple", BenchBuilding);
ATOLL_BSON_RECORD(BenchSquad, "Bench.Squad", BenchMember);
