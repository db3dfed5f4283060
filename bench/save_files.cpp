// Saving and loading a village-sized polymorphic list: a save should stay well under 2 ms.
// Hostile save files of 4 MB (100,000 keys in one object, numeric keys naming no member, nesting
// past the limit) must be read, or refused, in under 200 ms each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "foundation/save/BsonObject.h"
#include "foundation/save/BsonTypes.h"
#include "foundation/save/OrderedMap.h"
#include "foundation/save/SharedEnumTraits.h"

namespace {

// Times the save code on a polymorphic list: serialising it in memory, saving it to a file,
// loading it back, and reading very large or deeply nested files. Each record type lists its
// stored fields in BsonFields, and the registrations at the end tie it to a type tag and a base
// class. MakeMembers supplies the same 200 members to the first three benchmarks. Those that touch
// the disk create a DataFolder first, which points the engine's files at a temporary directory and
// removes it afterwards.
class BenchMember : public virtual Utility::BsonRecord {
public:
    virtual ~BenchMember() = default;
};

struct BenchCell {
    int x = 0;
    int y = 0;
    // Pairs each stored name with a member pointer. The string is what goes to the field list, so
    // renaming the C++ member alone leaves the stored name as it was.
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
    // Lists its own field alone; the building's fields stay in BenchBuilding's list, and the
    // registration below names that class as the base.
    static void BsonFields(Utility::BsonFieldList<BenchTemple>& f) { f.Add("titanIndex", &BenchTemple::titanIndex); }
};

class BenchSquad : public BenchMember {
public:
    BenchCell _position;
    int _level = 0;
    // The braces make a list with the single element 2, not a list of two elements.
    std::vector<int> _unitTypes{2};
    static void BsonFields(Utility::BsonFieldList<BenchSquad>& f) {
        f.Add("_position", &BenchSquad::_position);
        f.Add("_level", &BenchSquad::_level);
        f.Add("_unitTypes", &BenchSquad::_unitTypes);
    }
};

using Members = std::vector<std::shared_ptr<BenchMember>>;
using UnitCounts = Utility::OrderedMap<UnitType, int>;

Members MakeMembers() {
    Members members;
    // A fixed date keeps the data the same from run to run.
    const engine::DateTime built(2026, 1, 1, 10, 0, 0, 0, engine::DateTimeKind::Local);
    for (int i = 0; i < 200; ++i) {
        std::shared_ptr<BenchMember> member;
        // Of 200 members, 67 are squads, 67 plain buildings and 66 temples.
        if (i % 3 == 0) {
            auto squad = std::make_shared<BenchSquad>();
            squad->_position = {i % 6, i / 6};
            squad->_unitTypes = {1, 2, 3};
            member = squad;
        } else {
            // Both branches convert to a pointer to BenchBuilding, but the object behind it stays
            // a temple, so the list really holds three concrete types.
            auto building = i % 3 == 1 ? std::make_shared<BenchBuilding>() : std::make_shared<BenchTemple>();
            building->_position = {i % 6, i / 6};
            building->_level = i % 10;
            building->_dateBuilt = built.AddSeconds(i);
            // Even members leave the optional empty, so both states of the field are written.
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
        // The error code overload keeps a failed removal from throwing out of the destructor.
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
    // The file is written once, under the name and extension the loop reads back.
    Utility::BsonUtility::ToFiles("Bench_village_all", MakeMembers(), ".bson");
    for (auto _ : state) {
        // A fresh object per pass means no pass can reuse a value loaded earlier, and asking for
        // the value inside the loop keeps the load in the timing even if it happens on first use.
        SmartValues::BsonObject<Members> village("Bench_village_all", {}, false);
        benchmark::DoNotOptimize(village.Value().size());
    }
}
BENCHMARK(BM_LoadVillageFile)->Unit(benchmark::kMicrosecond);

// A 4 MB save whose one object holds 100,000 keys: unknown fields of a record, numbers naming
// no unit, or (kind 2) the same size nested far past the limit.
std::string HostileText(int kind) {
    constexpr int kKeys = 100'000;
    constexpr std::size_t kBytes = 4u << 20;
    std::string text;
    text.reserve(kBytes + 64);
    if (kind == 2) {
        // The brackets balance: 2,097,152 opening ones and as many closing ones, so the depth is
        // half the file size.
        text.append(kBytes / 2, '[');
        text.append(kBytes / 2, ']');
        return text;
    }
    // Kind 0 is read through a base pointer, so its tag names the concrete squad type; kind 1
    // carries the tag of the map it is read into.
    const std::string tag = kind == 0 ? std::string("Bench.Squad, Atoll") : Utility::BsonTypeTag<UnitCounts>();
    text = "{\"$id\": \"1\", \"$type\": \"" + tag + "\"";
    // About 41 bytes an entry: the file comes to just under 4 MB.
    const std::size_t pad = kind == 0 ? 20 : 26;
    for (int i = 0; i < kKeys; ++i) {
        text += ",\"";
        // Kind 0 pads the key itself, while kind 1 keeps the key a bare number and pads with
        // spaces after the value, where they are mere whitespace. The index makes each key
        // different.
        text += kind == 0 ? "field" + std::to_string(i) + std::string(pad, 'x') : std::to_string(i);
        text += "\": ";
        text += kind == 0 ? std::to_string(i) : std::to_string(i) + std::string(pad, ' ');
    }
    return text + "}";
}

void BM_ReadHostileSaveFile(benchmark::State& state) {
    DataFolder folder;
    const int kind = static_cast<int>(state.range(0));
    engine::Files::WriteAllText(folder.path / "Bench_hostile.bson", HostileText(kind));
    for (auto _ : state) {
        try {
            if (kind == 1) {
                benchmark::DoNotOptimize(Utility::BsonUtility::FromFilesOrNone<UnitCounts>("Bench_hostile", ".bson"));
            } else {
                benchmark::DoNotOptimize(
                    Utility::BsonUtility::FromFilesOrNone<std::shared_ptr<BenchMember>>("Bench_hostile", ".bson"));
            }
        } catch (const Utility::BsonFailure&) {
            // refused: what a load then does with the file is not the reader's cost
        }
    }
    state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(folder.path / "Bench_hostile.bson")) / (1 << 20);
    // The goal is shown beside the result; nothing here compares the two.
    state.counters["goal_ms"] = 200;
}
BENCHMARK(BM_ReadHostileSaveFile)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"kind"})->Unit(benchmark::kMillisecond);

}  // namespace

ATOLL_BSON_RECORD(BenchMember, "Bench.Member");
ATOLL_BSON_RECORD(BenchCell, "Bench.Cell");
ATOLL_BSON_RECORD(BenchBuilding, "Bench.Building", BenchMember);
ATOLL_BSON_RECORD(BenchTemple, "Bench.Temple", BenchBuilding);
// HostileText writes this tag into the kind 0 file, so the two have to change together.
ATOLL_BSON_RECORD(BenchSquad, "Bench.Squad", BenchMember);
