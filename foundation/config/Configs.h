#pragma once
// The registry of the CSV balance tables of the resource folder "Configs": raw cell lookups by
// id and column name, by position, by whole row or column and by two-row parameter block, and
// the typed records built from them. Created on the first read of Instance(); it lives for the
// whole run, so the tables are read once.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/Resources.h"
#include "foundation/config/BuildingConfig.h"
#include "foundation/config/ChestConfig.h"
#include "foundation/config/Elemental.h"
#include "foundation/config/SafeParser.h"
#include "foundation/config/ShipConfig.h"
#include "foundation/config/Skills.h"
#include "foundation/config/TitanConfig.h"
#include "foundation/config/TwoDimGrid.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/ChestType.h"
#include "foundation/enums/UnitType.h"

class Configs {
public:
    using TwoDimGrid = ::TwoDimGrid;

    static constexpr const char* DefaultFolderName = "Configs";
    static constexpr const char* Progression = "Progression";
    static constexpr const char* EnemyNamesTable = "EnemyNames";

    // The run's registry, loaded from the resource folder "Configs" on the first call.
    static Configs& Instance();
    static bool InstanceExists();
    // Test seam: forgets the registry, so the next Instance() loads every table again from the
    // current resource root (point engine::Resources::SetRoot at a fixture folder first).
    static void Reset();
    // Test seam: the registry the next Instance() calls answer, built from tables in memory.
    static void Use(std::unique_ptr<Configs> configs);

    // Loads every text asset of a resource folder (engine::Resources::LoadAllText).
    explicit Configs(std::string_view folderName = DefaultFolderName);
    // Loads the given assets as if a resource folder had listed them in this order.
    explicit Configs(const std::vector<engine::TextAsset>& assets);

    Configs(const Configs&) = delete;
    Configs& operator=(const Configs&) = delete;

    const std::string& FolderName() const { return configFolderName; }
    // Different for every registry made in the run, so readers can keep what they derived
    // from one registry's tables until the tables are loaded again.
    std::uint64_t Generation() const { return generation_; }
    // The parsed table of that exact name; nothing when there is none.
    const TwoDimGrid* FindTable(std::string_view table) const;

    // Cell lookups never fail: a missing table, row, column, block or cell reads as empty text.
    // By row id and column name, both ignoring letter case; the first match wins.
    const std::string& GetConfigParameter(std::string_view table, std::string_view rowId, std::string_view column) const;
    // By position: row 0 is the header row, column 0 the id column.
    const std::string& GetConfigParameter(std::string_view table, int row, int column) const;
    int GetConfigParameterInt(std::string_view table, std::string_view rowId, std::string_view column) const;
    int GetConfigParameterInt(std::string_view table, int row, int column) const;
    float GetConfigParameterFloat(std::string_view table, std::string_view rowId, std::string_view column) const;
    float GetConfigParameterFloat(std::string_view table, int row, int column) const;
    template <NamedEnum E>
    E GetConfigParameterEnum(std::string_view table, std::string_view rowId, std::string_view column) const {
        return SafeParser::StringToEnum<E>(GetConfigParameter(table, rowId, column));
    }
    template <NamedEnum E>
    std::optional<E> GetConfigParameterEnumNullable(std::string_view table, std::string_view rowId,
                                                    std::string_view column) const {
        return SafeParser::StringToEnumNullable<E>(GetConfigParameter(table, rowId, column));
    }

    // Two-row parameter blocks: the row whose id cell is blockId and the column of that row
    // holding the parameter name (both matched exactly, letter case included); the value is
    // the cell beneath.
    const std::string& GetConfigParameterOffset(std::string_view table, std::string_view blockId,
                                                std::string_view parameter) const;
    int GetConfigParameterOffsetInt(std::string_view table, std::string_view blockId, std::string_view parameter) const;
    float GetConfigParameterOffsetFloat(std::string_view table, std::string_view blockId,
                                        std::string_view parameter) const;
    template <NamedEnum E>
    E GetConfigParameterOffsetEnum(std::string_view table, std::string_view blockId, std::string_view parameter) const {
        return SafeParser::StringToEnum<E>(GetConfigParameterOffset(table, blockId, parameter));
    }

    // Whole columns leave out the header cell (index k is table row k + 1); whole rows leave out
    // the id cell. An unknown table or an index outside it throws std::out_of_range.
    std::span<const std::string> GetConfigColumn(std::string_view table, int column) const;
    std::vector<int> GetConfigColumnInt(std::string_view table, int column) const;
    std::vector<float> GetConfigColumnFloat(std::string_view table, int column) const;
    template <NamedEnum E>
    std::vector<std::optional<E>> GetConfigColumnEnumNullable(std::string_view table, int column) const {
        std::vector<std::optional<E>> values;
        for (const auto& cell : GetConfigColumn(table, column)) values.push_back(SafeParser::StringToEnumNullable<E>(cell));
        return values;
    }
    std::span<const std::string> GetConfigRow(std::string_view table, int row) const;
    std::vector<int> GetConfigRowInt(std::string_view table, int row) const;
    std::vector<float> GetConfigRowFloat(std::string_view table, int row) const;

    // The "Progression" table at data row `level`; a level outside it throws std::out_of_range.
    struct LevelReward {
        int coins = 0;
        int boards = 0;
        int gems = 0;
    };
    LevelReward GetLevelReward(int level) const;
    std::optional<Enums::ChestType> GetLevelChest(int level) const;
    std::pair<std::optional<UnitType>, std::optional<UnitType>> UnlockedLevelUnits(int level) const;
    std::pair<std::optional<BuildingType>, std::optional<BuildingType>> UnlockedLevelBuildings(int level) const;
    // Cards of one unit paid at that level (columns "CardUnit" and "CardCount"); none when the
    // cell is empty, names no unit or the count is not above 0.
    struct LevelCards {
        UnitType unit{};
        int count = 0;
        bool operator==(const LevelCards&) const = default;
    };
    std::optional<LevelCards> GetLevelCards(int level) const;

    // Column 0 of "EnemyNames" without its header, taken at creation.
    const std::vector<std::string>& EnemyNames() const { return enemyNames_; }
    // A uniformly drawn opponent name (one draw from engine::Random, so names follow the seed);
    // nothing, and no draw, when there are none.
    std::optional<std::string> GetRandomName() const;

    const ::Skills& Skills() const { return *skills_; }
    const ::Elemental& Elemental() const { return *elemental_; }

    // Typed records, built on first request and kept for the registry's life.
    // A titan type throws std::invalid_argument.
    const std::shared_ptr<const UnitConfig>& GetUnit(UnitType type) const;
    // Every non-titan unit type, in enumeration order.
    std::vector<std::shared_ptr<const UnitConfig>> GetUnitConfigs() const;
    // A type that is not a titan gets an all-zero record.
    TitanConfig GetTitan(UnitType type, int level) const;
    // The titan's record at that level, or the unit's record (which has no level).
    std::shared_ptr<const BQInterfaces::IUnitConfig> GetUnitOrTitan(UnitType type, int level) const;
    const BuildingConfig& GetBuildingConfig(BuildingType type, int level) const;
    // The first "Chests" row of that type (ignoring case) and level; none throws std::out_of_range.
    std::shared_ptr<const ChestConfig> GetChest(Enums::ChestType type, int level) const;
    ShipConfig GetShipConfig(int level) const;

private:
    void Load(const std::vector<engine::TextAsset>& assets);
    const TwoDimGrid& RequireTable(std::string_view table) const;
    const std::string& ProgressionCell(int level, int column) const;

    std::string configFolderName;
    std::uint64_t generation_ = NextGeneration();
    static std::uint64_t NextGeneration();
    std::map<std::string, TwoDimGrid, std::less<>> tables_;
    std::unique_ptr<::Skills> skills_;
    std::unique_ptr<::Elemental> elemental_;
    std::vector<std::string> enemyNames_;

    mutable std::map<UnitType, std::shared_ptr<const UnitConfig>> units_;
    mutable std::map<std::pair<BuildingType, int>, BuildingConfig> buildings_;
    mutable std::map<std::pair<Enums::ChestType, int>, std::shared_ptr<const ChestConfig>> chests_;
    mutable std::map<std::pair<UnitType, int>, std::shared_ptr<const TitanConfig>> titans_;
};
