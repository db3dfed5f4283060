/*
 * Looks up the squad layout for a unit count in fixed x/z tables and returns it as a new vector of
 * 3D offsets. The tables are built once, on first use, and stay unchanged.
 */
#include "foundation/helpers/UnitsSquadFormation.h"

#include <stdexcept>
#include <utility>

std::vector<engine::Vector3> UnitsSquadFormation::GetFormation(int unitsCount) {
    using XZ = std::pair<float, float>;
    // The order of the entries matters, since a unit finds its place by index: in three, unit 0
    // stands at x -1 and unit 1 in the centre.
    static const std::vector<XZ> one{{0, 0}};
    static const std::vector<XZ> three{{-1, 0}, {0, 0}, {1, 0}};
    static const std::vector<XZ> five{{-1, 0}, {0, 0}, {1, 0}, {0, 1}, {0, -1}};
    static const std::vector<XZ> seven{{-1, 1}, {0, 1}, {1, 1}, {0, 0}, {-1, -1}, {0, -1}, {1, -1}};
    static const std::vector<XZ> nine{{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    const std::vector<XZ>* table = nullptr;
    switch (unitsCount) {
        case 1: table = &one; break;
        case 3: table = &three; break;
        case 5: table = &five; break;
        case 7: table = &seven; break;
        case 9: table = &nine; break;
        default: throw std::out_of_range("No formation for such units count.");
    }
    std::vector<engine::Vector3> offsets;
    offsets.reserve(table->size());
    for (auto [x, z] : *table) offsets.emplace_back(x, 0.0f, z);
    return offsets;
}
