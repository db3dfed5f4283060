/*
 * Turns level numbers and the configuration into candidate lists by random draws.
 * GetPossibleBuildings settles the town hall first and limits the other buildings by that drawn
 * level, while squads and walls are drawn from the player level on their own. No state is kept
 * between calls, but the order of draws matters: adding or moving one changes what later draws
 * give.
 */
#include "tools/generator/PossibleVillageGenerator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/config/Configs.h"
#include "foundation/enums/EnumText.h"

namespace {

// draw(a..b): both ends included.
int DrawInclusive(int a, int b) { return engine::Random::Range(a, b + 1); }

// Building rows are keyed by the enum name with a "b" in front.
std::string BuildingRow(BuildingType type) { return "b" + std::string(EnumName(type)); }

}  // namespace

// Negative arguments become 0, so a level of -1 from GetPossibleBuildingLevel is stored as level
// 0.
template <class T>
PossibleVillageMember<T>::PossibleVillageMember(T type, int minCount, int maxCount, int minLevel, int maxLevel)
    : type(type),
      minCount(std::max(minCount, 0)),
      maxCount(std::max(maxCount, 0)),
      minLevel(std::max(minLevel, 0)),
      maxLevel(std::max(maxLevel, 0)) {}

template <class T>
int PossibleVillageMember<T>::RandomCount() const {
    return DrawInclusive(minCount, maxCount);
}

template <class T>
int PossibleVillageMember<T>::RandomLevel() const {
    // Squad ranges can be reversed: level 5 with deviation 1, on a unit whose top level is 3,
    // gives 4 to 3, and the answer is 3.
    if (minLevel > maxLevel) return maxLevel;
    return DrawInclusive(minLevel, maxLevel);
}

// The member functions are defined here and not in the header, so a new T needs a line here and an
// extern one there.
template struct PossibleVillageMember<BuildingType>;
template struct PossibleVillageMember<UnitType>;

std::vector<UnitType> PossibleVillageGenerator::Units() {
    return {UnitType::Sailor,        UnitType::Pirate,    UnitType::Buccaneer, UnitType::Skeleton, UnitType::BoneHound,
            UnitType::FrostyShooter, UnitType::DoomGolem, UnitType::Militia,   UnitType::Thrower,  UnitType::Centurion};
}

int PossibleVillageGenerator::GetPossibleBuildingLevel(BuildingType buildingType, int playerLvl, int thLvl, int targetLvl,
                                                       int levelDev) const {
    const Configs& configs = Configs::Instance();
    const std::string row = BuildingRow(buildingType);
    if (thLvl < configs.GetConfigParameterInt(BuildingConfig::TableName, row, "TownhallLevel")) return -1;
    const int maxLevel = configs.GetConfigParameterInt(BuildingConfig::TableName, row, "MaxLevel");
    // Stays at the top level when no row below stops the loop; a negative MaxLevel counts as 0.
    int reach = std::max(maxLevel, 0);
    for (int k = 0; k < maxLevel; ++k) {
        const BuildingConfig& config = configs.GetBuildingConfig(buildingType, k);
        // The first row the player or town-hall level does not open ends the climb. With player
        // level 3 and no town-hall limit, k = 4 stops it and reach is 4.
        if (k > playerLvl || config.townhallLevel > thLvl) {
            reach = k;
            break;
        }
    }
    const int top = std::min(targetLvl + levelDev, reach);
    // Bottom is held at or below top, so the draw never gets a reversed range. Target 5, deviation
    // 1 and reach 4 give top 4 and bottom 4.
    const int bottom = std::min(std::max(targetLvl - levelDev, 0), top);
    return DrawInclusive(bottom, top);
}

std::vector<PossibleVillageMember<BuildingType>> PossibleVillageGenerator::GetPossibleBuildings(
    int playerLvl, int thLevel, int thLevelDeviation, int buildingsLevelDeviation) const {
    std::vector<PossibleVillageMember<BuildingType>> list;
    const int th = GetPossibleBuildingLevel(BuildingType::TownHall, playerLvl, thLevel, thLevel, thLevelDeviation);
    list.emplace_back(BuildingType::TownHall, 1, 1, th, th);
    for (BuildingType type : {BuildingType::Treasury, BuildingType::Workshop}) {
        // The drawn town-hall level serves twice, as the limit and as the target the deviation
        // spreads around.
        const int level = GetPossibleBuildingLevel(type, playerLvl, th, th, buildingsLevelDeviation);
        list.emplace_back(type, 1, 1, level, level);
    }
    for (std::size_t i = 0; i < EnumNames<BuildingType>::names.size(); ++i) {
        const auto type = static_cast<BuildingType>(i);
        // Drawn before the type is tested, so skipped types use up a draw too and the sequence
        // does not depend on what the list holds.
        const float chance = engine::Random::value();
        const bool held = std::any_of(list.begin(), list.end(), [type](const auto& c) { return c.type == type; });
        if (chance >= 0.5f || type == BuildingType::Wall || held) continue;
        const int level = GetPossibleBuildingLevel(type, playerLvl, th, th, buildingsLevelDeviation);
        // A forbidden type is left out here, unlike the three fixed buildings above, which stay in
        // the list.
        if (level != -1) list.emplace_back(type, 1, 1, level, level);
    }
    return list;
}

std::vector<PossibleVillageMember<UnitType>> PossibleVillageGenerator::GetPossibleSquads(int count, int countMaxDeviation,
                                                                                         int playerLevel, int squadsLevel,
                                                                                         int squadsLevelDev) const {
    // A count of 5 with deviation 2 gives 3 to 7 squads; a sum below zero becomes 0.
    const int n = std::max(0, count + DrawInclusive(-countMaxDeviation, countMaxDeviation));
    const Configs& configs = Configs::Instance();
    std::vector<UnitType> allowed;
    for (UnitType type : Units())
        if (configs.GetUnit(type)->level <= playerLevel) allowed.push_back(type);
    std::vector<PossibleVillageMember<UnitType>> list;
    if (n == 0) return list;
    // Must return before the loop, which picks an index into allowed and could not end without
    // one.
    if (allowed.empty()) {
        engine::Debug::LogWarning("No unit type is open at player level {0}: the mission gets no squads", playerLevel);
        return list;
    }
    int total = 0;
    // Passes repeat until the counts reach n, since a whole pass may skip every trial. With n = 4,
    // draws of 3, 0 and 1 make three candidates, the second of which adds no squad.
    while (total < n) {
        for (int trial = 0; trial < n; ++trial) {
            if (engine::Random::value() <= 0.5f) continue;
            const UnitType type = allowed[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(allowed.size())))];
            const int minLevel = std::max(squadsLevel - squadsLevelDev, 0);
            const int maxLevel = std::min(squadsLevel + squadsLevelDev, configs.GetUnit(type)->maxLevel);
            // Drawing at most the remainder keeps total from passing n.
            const int c = DrawInclusive(0, n - total);
            list.emplace_back(type, c, c, minLevel, maxLevel);
            total += c;
        }
    }
    return list;
}

std::vector<PossibleVillageMember<BuildingType>> PossibleVillageGenerator::GetPossibleWalls(int playerLevel) const {
    const Configs& configs = Configs::Instance();
    const int maxLevel = configs.GetConfigParameterInt(BuildingConfig::TableName, BuildingRow(BuildingType::Wall), "MaxLevel");
    int wallLevel = 0;
    for (int level = maxLevel; level >= 0; --level) {
        // The player level is shifted anew for each wall level tried, and never falls below 1.
        const int jittered = std::max(1, playerLevel + DrawInclusive(-1, 1));
        if (configs.GetBuildingConfig(BuildingType::Wall, level).playerLevel <= jittered) {
            // The search runs from the top down, but the result is capped, so walls come out at
            // level 0 or 1.
            wallLevel = std::min(level, 1);
            break;
        }
    }
    const float product = engine::Random::Range(1.0f, 2.5f) * static_cast<float>(playerLevel);
    // Player level 4 and a factor of 2.2 give 8.8, cut to 8 walls; the clamp keeps the count
    // between 5 and 21.
    const int wallCount = static_cast<int>(std::clamp(product, 5.0f, 21.0f));
    return {PossibleVillageMember<BuildingType>(BuildingType::Wall, wallCount, wallCount, wallLevel, wallLevel)};
}

std::string DescribeCandidate(const PossibleVillageMember<BuildingType>& c) {
    return fmt::format("{0}-{1}x {2} lvl.{3}-{4}", c.minCount, c.maxCount, EnumName(c.type), c.minLevel, c.maxLevel);
}

std::string DescribeCandidate(const PossibleVillageMember<UnitType>& c) {
    return fmt::format("{0}-{1}x {2} lvl.{3}-{4}", c.minCount, c.maxCount, EnumName(c.type), c.minLevel, c.maxLevel);
}
