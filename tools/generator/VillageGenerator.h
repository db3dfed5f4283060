#pragma once
// Places the candidates of PossibleVillageGenerator on a square lattice of cells and on the
// wall slots between and around them. Knows nothing of the village model: callers turn
// lattice cells and slots into world positions. Each call keeps its own state, so calls
// never see one another's leftovers.
//
// Wall slots are in half-cell units: cell (x, y) has its centre at (2x - L, 2y - L); a slot
// has exactly one odd coordinate, (even, odd) between rows and (odd, even) between columns.
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "tools/generator/PossibleVillageGenerator.h"

struct GeneratedBuilding {
    BuildingType buildingType{};
    int level = 0;
    engine::Vector2Int position;  // lattice cell
};

struct GeneratedSquad {
    UnitType unitType{};
    int level = 0;
    engine::Vector2Int position;  // lattice cell
};

struct GeneratedWall {
    BuildingType buildingType = BuildingType::Wall;
    int level = 0;
    engine::Vector2Int position;  // wall slot
};

class VillageGenerator {
public:
    using Result = std::tuple<std::vector<GeneratedBuilding>, std::vector<GeneratedSquad>, std::vector<GeneratedWall>>;

    static constexpr float _wallLineChance = 0.0f;
    static constexpr int _minWallLineLength = 3;
    static constexpr int _maxWallLineLength = 6;

    static Result Generate(int latticeSize, const std::vector<PossibleVillageMember<BuildingType>>& possibleBuildings,
                           const std::vector<PossibleVillageMember<UnitType>>& possibleSquads,
                           const std::vector<PossibleVillageMember<BuildingType>>& possibleWalls);

    // The starting orders of the free lists, for a lattice of that size.
    static std::vector<engine::Vector2Int> FreeCells(int latticeSize);
    static std::vector<engine::Vector2Int> FreeBorders(int latticeSize);
};
