/*
 * Gives each accepted candidate a random place by taking it out of a list of free places. Generate
 * fills a Placement for the lattice size and runs buildings, squads and walls in that order.
 * Buildings and squads share the free cells, so squads get what the buildings leave, while walls
 * use the border slots. When places run out, the remaining members are dropped without an error.
 */
#include "tools/generator/VillageGenerator.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

#include "engine/core/Random.h"

namespace {

using engine::Vector2Int;

// Orders slots by x, then y, as the std::set of occupied borders needs.
struct SlotLess {
    bool operator()(const Vector2Int& a, const Vector2Int& b) const {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
};

// Everything one Generate call works on.
struct Placement {
    int size = 6;
    std::vector<Vector2Int> _freeCells;
    std::vector<Vector2Int> _freeBorders;
    std::set<Vector2Int, SlotLess> _occupiedBorders;
    std::vector<GeneratedBuilding> _generatedBuildings;
    std::vector<GeneratedSquad> _generatedSquads;
    std::vector<GeneratedWall> _generatedWalls;
    // Wall-line state of the wall pass.
    int wallLineCountRemaining = 0;
    Vector2Int wallLineTail;
    Vector2Int wallLineDirection;

    // Removing the pick is what keeps a place from being given twice. An empty list gives nullopt
    // and uses no random draw.
    std::optional<Vector2Int> TakeRandom(std::vector<Vector2Int>& list) {
        if (list.empty()) return std::nullopt;
        const auto i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
        const Vector2Int taken = list[i];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return taken;
    }

    bool InRange(const Vector2Int& slot) const {
        // These are the extremes of FreeBorders: for size 6 its coordinates run from -7 to 5.
        const int low = -size - 1, high = size - 1;
        return slot.x >= low && slot.x <= high && slot.y >= low && slot.y <= high;
    }

    std::optional<Vector2Int> GeneratePositionInLine() {
        if (wallLineCountRemaining != 0) {
            // Two half-cell units are one cell, so the step keeps the parity of the slot and stays
            // on wall slots.
            wallLineTail = Vector2Int(wallLineTail.x + 2 * wallLineDirection.x, wallLineTail.y + 2 * wallLineDirection.y);
        } else {
            // With _wallLineChance at 0.0 a line starts only if the draw is exactly 0; otherwise
            // GenerateWalls falls back to a single random slot.
            if (engine::Random::value() > VillageGenerator::_wallLineChance) return std::nullopt;
            const auto tail = TakeRandom(_freeBorders);
            if (!tail) return std::nullopt;
            wallLineTail = *tail;
            // The integer Range leaves out its upper end, hence the + 1 for lengths 3 to 6.
            wallLineCountRemaining = engine::Random::Range(VillageGenerator::_minWallLineLength,
                                                           VillageGenerator::_maxWallLineLength + 1);
            const int sign = engine::Random::value() - 0.5f >= 0.0f ? 1 : -1;
            wallLineDirection = (wallLineTail.x % 2 != 0) ? Vector2Int(0, sign) : Vector2Int(sign, 0);
        }
        // A line that meets a placed wall or leaves the lattice ends early. Clearing the counter
        // makes the next call try a new line.
        if (_occupiedBorders.count(wallLineTail) || !InRange(wallLineTail)) {
            wallLineCountRemaining = 0;
            return std::nullopt;
        }
        // The starting slot counts too, so a line of length 3 has 2 left after it.
        --wallLineCountRemaining;
        // A slot the line takes is no longer free, so no later random pick repeats it.
        auto it = std::find(_freeBorders.begin(), _freeBorders.end(), wallLineTail);
        if (it != _freeBorders.end()) _freeBorders.erase(it);
        return wallLineTail;
    }

    template <class T>
    static void GenerateVillageMembers(const std::vector<PossibleVillageMember<T>>& candidates, int minCount, int maxCount,
                                       const std::function<bool(const PossibleVillageMember<T>&)>& createMember) {
        // A total limit over all candidates, drawn below maxCount. Generate passes 0 and INT_MAX,
        // so it rarely cuts anything.
        int totalCountLeft = engine::Random::Range(minCount, maxCount);
        const auto tryCreate = [&](const PossibleVillageMember<T>& candidate) {
            const int count = candidate.RandomCount();
            for (int i = 0; i < count; ++i) {
                if (totalCountLeft == 0) return;
                // A failed placement gives up the rest of this candidate only; the loops below
                // still try the next ones.
                if (!createMember(candidate)) return;
                --totalCountLeft;
            }
        };
        // Candidates with a minimum of 1 or more go first, so optional ones cannot take the last
        // free places from them.
        for (const auto& c : candidates)
            if (c.minCount >= 1) tryCreate(c);
        for (const auto& c : candidates)
            if (c.minCount == 0) tryCreate(c);
    }

    void GenerateBuildings(const std::vector<PossibleVillageMember<BuildingType>>& candidates, int minCount, int maxCount) {
        GenerateVillageMembers<BuildingType>(candidates, minCount, maxCount, [this](const auto& c) {
            const auto cell = TakeRandom(_freeCells);
            if (!cell) return false;
            // The level is drawn per building and only once a cell is found, so a full lattice
            // uses no level draw.
            _generatedBuildings.push_back({c.type, c.RandomLevel(), *cell});
            return true;
        });
    }

    void GenerateSquads(const std::vector<PossibleVillageMember<UnitType>>& candidates, int minCount, int maxCount) {
        GenerateVillageMembers<UnitType>(candidates, minCount, maxCount, [this](const auto& c) {
            const auto cell = TakeRandom(_freeCells);
            if (!cell) return false;
            _generatedSquads.push_back({c.type, c.RandomLevel(), *cell});
            return true;
        });
    }

    void GenerateWalls(const std::vector<PossibleVillageMember<BuildingType>>& candidates, int minCount, int maxCount) {
        wallLineCountRemaining = 0;
        GenerateVillageMembers<BuildingType>(candidates, minCount, maxCount, [this](const auto& c) {
            auto slot = GeneratePositionInLine();
            // No line, or one that has just ended, still yields a wall as long as a border is
            // free.
            if (!slot) slot = TakeRandom(_freeBorders);
            if (!slot) return false;
            _generatedWalls.push_back({BuildingType::Wall, c.RandomLevel(), *slot});
            // Recorded so that a later wall line stops when it reaches this slot.
            _occupiedBorders.insert(*slot);
            return true;
        });
    }
};

}  // namespace

// TakeRandom picks by index, so a change of this order changes the layout that the same draws
// give.
std::vector<Vector2Int> VillageGenerator::FreeCells(int latticeSize) {
    std::vector<Vector2Int> cells;
    for (int x = 0; x < latticeSize; ++x)
        for (int y = 0; y < latticeSize; ++y) cells.emplace_back(x, y);
    return cells;
}

std::vector<Vector2Int> VillageGenerator::FreeBorders(int latticeSize) {
    const int l = latticeSize;
    std::vector<Vector2Int> slots;
    for (int i = 0; i <= l; ++i)
        for (int j = 0; j <= l; ++j) {
            // A lattice of size L has 2 * L * (L + 1) slots, 12 for size 2. There i = 0 and j = 0
            // give (-2, -3) and (-3, -2); the two tests drop the slots past the last row and
            // column.
            if (i < l) slots.emplace_back(2 * i - l, 2 * j - l - 1);
            if (j < l) slots.emplace_back(2 * i - l - 1, 2 * j - l);
        }
    return slots;
}

VillageGenerator::Result VillageGenerator::Generate(int latticeSize,
                                                    const std::vector<PossibleVillageMember<BuildingType>>& possibleBuildings,
                                                    const std::vector<PossibleVillageMember<UnitType>>& possibleSquads,
                                                    const std::vector<PossibleVillageMember<BuildingType>>& possibleWalls) {
    Placement p;
    p.size = latticeSize;
    p._freeCells = FreeCells(latticeSize);
    p._freeBorders = FreeBorders(latticeSize);
    p.GenerateBuildings(possibleBuildings, 0, INT_MAX);
    p.GenerateSquads(possibleSquads, 0, INT_MAX);
    p.GenerateWalls(possibleWalls, 0, INT_MAX);
    return {std::move(p._generatedBuildings), std::move(p._generatedSquads), std::move(p._generatedWalls)};
}
