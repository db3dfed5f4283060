/*
 * Turns the configuration texts into tables and serves the rest of the game from them. Load splits
 * each text into a grid and then builds the helpers that depend on the full set. Reads come in two
 * kinds: single-parameter lookups answer a missing table or cell with an empty string, while
 * column, row and level lookups throw. Unit, titan, building and chest records are built on first
 * request and kept, so the const getters fill caches as they go. One registry at a time sits in a
 * static slot, made on demand.
 */
#include "foundation/config/Configs.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "foundation/config/CSVReader.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/geometry/VectorExtensions.h"

namespace {

// Gives the functions that return a const reference something lasting to refer to when there is no
// cell.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

// The sole owner of the current registry; as a function-local static it is ready at the first
// call, whatever the order of static initialisation.
std::unique_ptr<Configs>& Slot() {
    static std::unique_ptr<Configs> instance;
    return instance;
}

// Yields one value per cell in the same order, so an index into the result matches the index into
// the column or row.
template <class T, class Parse>
std::vector<T> ParseAll(std::span<const std::string> cells, Parse parse) {
    std::vector<T> values;
    values.reserve(cells.size());
    for (const auto& cell : cells) values.push_back(parse(cell));
    return values;
}

// A "Progression" unlock cell: the row-id style name ("uPirate", "bWall") without its letter.
template <NamedEnum E>
std::optional<E> Unlocked(const std::string& cell) {
    // Needed before the cut: substr(1) on an empty view throws std::out_of_range.
    if (cell.empty()) return std::nullopt;
    return SafeParser::StringToEnumNullable<E>(std::string_view(cell).substr(1));
}

}  // namespace

Configs& Configs::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<Configs>();
    return *slot;
}

bool Configs::InstanceExists() { return Slot() != nullptr; }

// Destroys the registry, so references and spans into it must not be used afterwards. The next
// Instance() call builds a new one.
void Configs::Reset() { Slot().reset(); }

// The previous registry is destroyed here; passing null has the same effect as Reset.
void Configs::Use(std::unique_ptr<Configs> configs) { Slot() = std::move(configs); }

// Counts up before returning, so the first number handed out is 1.
std::uint64_t Configs::NextGeneration() {
    static std::uint64_t last = 0;
    return ++last;
}

Configs::Configs(std::string_view folderName) : configFolderName(folderName) {
    Load(engine::Resources::LoadAllText(configFolderName));
}

// The folder name is only recorded here; the tables come from the given assets and nothing is read
// from the folder.
Configs::Configs(const std::vector<engine::TextAsset>& assets) : configFolderName(DefaultFolderName) { Load(assets); }

void Configs::Load(const std::vector<engine::TextAsset>& assets) {
    for (const auto& asset : assets) {
        if (tables_.contains(asset.name)) {
            // Keeping the first lets the game run on; the duplicate is a packaging mistake.
            engine::Debug::LogError("[Configs] Duplicate config table {0}: the first one is kept.", asset.name);
            continue;
        }
        tables_.emplace(asset.name, CSVReader::SplitCsvGrid(asset.text));
    }
    // Both are handed this registry, so they are made after the loop, when the tables are in
    // place.
    skills_ = std::make_unique<::Skills>(*this);
    elemental_ = std::make_unique<::Elemental>(*this);
    if (const auto* names = FindTable(EnemyNamesTable); names && names->Width() > 0) {
        // The first cell of the column is its heading and must not turn up as an opponent's name.
        const auto column = names->GetColumn(0);
        enemyNames_.assign(column.begin() + 1, column.end());
    } else {
        engine::Debug::LogError("[Configs] No config table {0}: opponents have no names.", EnemyNamesTable);
    }
}

std::optional<std::string> Configs::GetRandomName() const { return VectorExtensions::Random(enemyNames_); }

// Returns null for an unknown name, which leaves each caller to choose between a quiet default and
// the exception of RequireTable.
const TwoDimGrid* Configs::FindTable(std::string_view table) const {
    const auto found = tables_.find(table);
    return found == tables_.end() ? nullptr : &found->second;
}

const TwoDimGrid& Configs::RequireTable(std::string_view table) const {
    if (const auto* grid = FindTable(table)) return *grid;
    throw std::out_of_range(fmt::format("[Configs] Unknown config table {0}", table));
}

// A missing table, row or column gives the same empty string as a cell that is really empty, so
// callers cannot tell these cases apart.
const std::string& Configs::GetConfigParameter(std::string_view table, std::string_view rowId,
                                               std::string_view column) const {
    const auto* grid = FindTable(table);
    if (!grid) return Empty();
    const auto* cell = grid->Find(rowId, column);
    return cell ? *cell : Empty();
}

// Indices count from the first cell of the grid, heading row and id column included; anything
// outside the grid reads as empty.
const std::string& Configs::GetConfigParameter(std::string_view table, int row, int column) const {
    const auto* grid = FindTable(table);
    if (!grid || row < 0 || row >= grid->Height() || column < 0 || column >= grid->Width()) return Empty();
    return grid->Cell(row, column);
}

int Configs::GetConfigParameterInt(std::string_view table, std::string_view rowId, std::string_view column) const {
    return SafeParser::StringToInt(GetConfigParameter(table, rowId, column));
}

int Configs::GetConfigParameterInt(std::string_view table, int row, int column) const {
    return SafeParser::StringToInt(GetConfigParameter(table, row, column));
}

float Configs::GetConfigParameterFloat(std::string_view table, std::string_view rowId, std::string_view column) const {
    return SafeParser::StringToFloat(GetConfigParameter(table, rowId, column));
}

float Configs::GetConfigParameterFloat(std::string_view table, int row, int column) const {
    return SafeParser::StringToFloat(GetConfigParameter(table, row, column));
}

// Reads tables laid out in blocks, where the block's own row carries the parameter names and the
// row below it the values. If the block's row reads id, HP, DMG and the next one x, 100, 20, then
// DMG gives 20.
const std::string& Configs::GetConfigParameterOffset(std::string_view table, std::string_view blockId,
                                                     std::string_view parameter) const {
    const auto* grid = FindTable(table);
    if (!grid) return Empty();
    const int row = grid->FindRow(blockId, false);
    // A block on the last row has no value row under it.
    if (row < 0 || row + 1 >= grid->Height()) return Empty();
    const int column = grid->FindColumn(row, parameter, false);
    if (column < 0) return Empty();
    return grid->Cell(row + 1, column);
}

int Configs::GetConfigParameterOffsetInt(std::string_view table, std::string_view blockId,
                                         std::string_view parameter) const {
    return SafeParser::StringToInt(GetConfigParameterOffset(table, blockId, parameter));
}

float Configs::GetConfigParameterOffsetFloat(std::string_view table, std::string_view blockId,
                                             std::string_view parameter) const {
    return SafeParser::StringToFloat(GetConfigParameterOffset(table, blockId, parameter));
}

// Drops the heading, so entry 0 is grid row 1. The span points into the stored table and is not a
// copy; an unknown table throws.
std::span<const std::string> Configs::GetConfigColumn(std::string_view table, int column) const {
    return RequireTable(table).GetColumn(column).subspan(1);
}

std::vector<int> Configs::GetConfigColumnInt(std::string_view table, int column) const {
    return ParseAll<int>(GetConfigColumn(table, column), SafeParser::StringToInt);
}

std::vector<float> Configs::GetConfigColumnFloat(std::string_view table, int column) const {
    return ParseAll<float>(GetConfigColumn(table, column), SafeParser::StringToFloat);
}

// Only the leading cell of the row is dropped: entry 0 is column 1, while `row` itself is passed
// on without a shift.
std::span<const std::string> Configs::GetConfigRow(std::string_view table, int row) const {
    return RequireTable(table).GetRow(row).subspan(1);
}

std::vector<int> Configs::GetConfigRowInt(std::string_view table, int row) const {
    return ParseAll<int>(GetConfigRow(table, row), SafeParser::StringToInt);
}

std::vector<float> Configs::GetConfigRowFloat(std::string_view table, int row) const {
    return ParseAll<float>(GetConfigRow(table, row), SafeParser::StringToFloat);
}

// Finds the row by position and not by its id cell: level 0 is the first row under the heading, so
// level 3 reads grid row 4. A negative level or one past the end throws.
const std::string& Configs::ProgressionCell(int level, int column) const {
    const auto cells = GetConfigColumn(Progression, column);
    if (level < 0 || static_cast<std::size_t>(level) >= cells.size()) {
        throw std::out_of_range(fmt::format("[Configs] No {0} row for level {1}", Progression, level));
    }
    return cells[static_cast<std::size_t>(level)];
}

Configs::LevelReward Configs::GetLevelReward(int level) const {
    return {SafeParser::StringToInt(ProgressionCell(level, 6)), SafeParser::StringToInt(ProgressionCell(level, 7)),
            SafeParser::StringToInt(ProgressionCell(level, 8))};
}

// A cell that names no chest type gives an empty optional, while a level without a row still
// throws.
std::optional<Enums::ChestType> Configs::GetLevelChest(int level) const {
    return SafeParser::StringToEnumNullable<Enums::ChestType>(ProgressionCell(level, 5));
}

std::pair<std::optional<UnitType>, std::optional<UnitType>> Configs::UnlockedLevelUnits(int level) const {
    return {Unlocked<UnitType>(ProgressionCell(level, 1)), Unlocked<UnitType>(ProgressionCell(level, 2))};
}

std::pair<std::optional<BuildingType>, std::optional<BuildingType>> Configs::UnlockedLevelBuildings(int level) const {
    return {Unlocked<BuildingType>(ProgressionCell(level, 3)), Unlocked<BuildingType>(ProgressionCell(level, 4))};
}

std::optional<Configs::LevelCards> Configs::GetLevelCards(int level) const {
    // Older tables end at the Gems column: no cards.
    if (RequireTable(Progression).Width() <= 10) {
        // Called only for its level check, so a level without a row throws here just as it does
        // with the wider tables.
        ProgressionCell(level, 0);
        return std::nullopt;
    }
    const auto unit = Unlocked<UnitType>(ProgressionCell(level, 9));
    const int count = SafeParser::StringToInt(ProgressionCell(level, 10));
    // An empty or unknown unit, or a count of zero or less, means the level gives no cards.
    if (!unit || count <= 0) return std::nullopt;
    return LevelCards{*unit, count};
}

const std::shared_ptr<const UnitConfig>& Configs::GetUnit(UnitType type) const {
    if (UnitTypeExtensions::IsTitan(type)) {
        // Titan records are kept by type and level, and this method has no level to look one up
        // with.
        throw std::invalid_argument("[Configs] attempt to get unit config for a titan.");
    }
    // Creates an empty slot on the first request. If building the record throws, the slot stays
    // empty and the next call tries again.
    auto& slot = units_[type];
    if (!slot) slot = std::make_shared<const UnitConfig>(*this, type);
    return slot;
}

// Builds the records not asked for before, so the first call does the reading and later ones
// mostly copy pointers.
std::vector<std::shared_ptr<const UnitConfig>> Configs::GetUnitConfigs() const {
    std::vector<std::shared_ptr<const UnitConfig>> configs;
    for (const auto type : EnumValues<UnitType>()) {
        if (!UnitTypeExtensions::IsTitan(type)) configs.push_back(GetUnit(type));
    }
    return configs;
}

// Hands out a copy of the cached record. A type that is no titan gets a default record, where
// GetUnit throws in the opposite case.
TitanConfig Configs::GetTitan(UnitType type, int level) const {
    if (!UnitTypeExtensions::IsTitan(type)) return TitanConfig{};
    auto& slot = titans_[{type, level}];
    if (!slot) slot = std::make_shared<const TitanConfig>(*this, type, level);
    return *slot;
}

std::shared_ptr<const BQInterfaces::IUnitConfig> Configs::GetUnitOrTitan(UnitType type, int level) const {
    if (!UnitTypeExtensions::IsTitan(type)) return GetUnit(type);
    // Called for its side effect: it fills the cache slot that at() reads next, and the returned
    // copy is dropped. For ordinary units the level plays no part.
    GetTitan(type, level);
    return titans_.at({type, level});
}

const BuildingConfig& Configs::GetBuildingConfig(BuildingType type, int level) const {
    const auto key = std::make_pair(type, level);
    // Looked up first so that the table reads in the BuildingConfig constructor happen once per
    // type and level.
    if (const auto found = buildings_.find(key); found != buildings_.end()) return found->second;
    return buildings_.emplace(key, BuildingConfig(*this, type, level)).first->second;
}

std::shared_ptr<const ChestConfig> Configs::GetChest(Enums::ChestType type, int level) const {
    auto& slot = chests_[{type, level}];
    if (slot) return slot;
    const auto& grid = RequireTable(ChestConfig::TableName);
    const std::string levelText = std::to_string(level);
    // A table too narrow for a column reads as empty there, so one that ends before column 11
    // gives a chest without a name instead of a read past the edge.
    const auto cell = [&](int row, int column) -> const std::string& {
        return column < grid.Width() ? grid.Cell(row, column) : Empty();
    };
    for (int row = 0; row < grid.Height(); ++row) {
        // The level is compared as text, so a cell "03" does not match level 3. The first matching
        // row wins, and the heading row is passed over because its cells do not match.
        if (!EqualsIgnoreCase(cell(row, 0), EnumName(type)) || cell(row, 1) != levelText) continue;
        auto config = std::make_shared<ChestConfig>();
        config->chestType = type;
        config->name = cell(row, 11);
        config->level = SafeParser::StringToInt(cell(row, 1));
        config->count = SafeParser::StringToInt(cell(row, 2));
        config->rareChanse = SafeParser::StringToFloat(cell(row, 3));
        config->epicChance = SafeParser::StringToFloat(cell(row, 4));
        config->legendaryChance = SafeParser::StringToFloat(cell(row, 5));
        config->price = SafeParser::StringToInt(cell(row, 6));
        config->unitTypeCount = SafeParser::StringToInt(cell(row, 7));
        // The record is filled through a non-const pointer and becomes read-only on entering the
        // cache.
        slot = std::move(config);
        return slot;
    }
    // The lookup at the top created an empty entry for this key; it is taken out again so a failed
    // request leaves nothing behind.
    chests_.erase({type, level});
    throw std::out_of_range(fmt::format("[Configs] No {0} row for {1} at level {2}", ChestConfig::TableName,
                                        EnumName(type), level));
}

ShipConfig Configs::GetShipConfig(int) const { return ShipConfig{}; }
