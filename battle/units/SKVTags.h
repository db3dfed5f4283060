#pragma once
// The graph tags of the battle's two grids. Graph 0 is the movement grid, graph 1 the tag grid
// that footprints are written to and reach checks walk. A tag mask has bit t set for tag t.
class SKVTags {
public:
    SKVTags() = delete;

    static constexpr int Ground = 0;
    static constexpr int Obstacles = 1;
    static constexpr int Buildings = 2;
    static constexpr int Walls = 3;
    static constexpr int Units = 4;
    static constexpr int Errosion1 = 9;
    static constexpr int Errosion2 = 10;
    static constexpr int DamagedBuildings = 7;
    static constexpr int DamagedWalls = 8;
    static constexpr int Errosion3 = 11;

    static constexpr int Mask(int tag) { return 1 << tag; }
};
