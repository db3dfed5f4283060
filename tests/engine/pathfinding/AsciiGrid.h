#pragma once
// Grid graphs drawn as text for tests. Row i of the text is z = i, column j is x = j, node size 1,
// the graph's corner at the origin so node (x, z) sits at (x + 0.5, 0, z + 0.5).
//   '.' ground   '#' obstacle   '_' no ground   '1'..'9' ground tagged 1..9
#include <memory>
#include <string>
#include <vector>

#include "engine/pathfinding/IGraphCollisionProvider.h"
#include "engine/pathfinding/PathfindingSystem.h"

namespace atoll_test {

class AsciiCollision : public engine::IGraphCollisionProvider {
public:
    std::vector<std::string> rows;
    char At(const engine::Vector3& p) const {
        const int x = static_cast<int>(p.x), z = static_cast<int>(p.z);
        if (p.x < 0 || p.z < 0 || z >= static_cast<int>(rows.size()) || x >= static_cast<int>(rows[static_cast<std::size_t>(z)].size())) return '_';
        return rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
    }
    bool CheckObstacle(const engine::Vector3& c, float, float, int) override { return At(c) == '#'; }
    bool GroundHeight(const engine::Vector3& from, int, float& y) override {
        if (At(from) == '_') return false;
        y = 0.0f;
        return true;
    }
};

inline engine::Vector3 At(int x, int z) { return {x + 0.5f, 0.0f, z + 0.5f}; }

// Adds a graph drawn by `rows` to the system, scans it and writes the digit tags.
inline engine::GridGraph& DrawGraph(engine::PathfindingSystem& system, const std::vector<std::string>& rows,
                                    std::shared_ptr<AsciiCollision>* providerOut = nullptr, int erosion = 0) {
    auto provider = std::make_shared<AsciiCollision>();
    provider->rows = rows;
    engine::GridGraph& g = system.AddGridGraph("Main");
    const int depth = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    g.SetDimensions(width, depth, 1.0f);
    g.center = {width * 0.5f, 0.0f, depth * 0.5f};
    g.collision.heightCheck = true;
    g.erosionIterations = erosion;
    g.erosionUseTags = true;
    g.erosionFirstTag = 9;
    system.SetCollisionProvider(provider);
    system.Scan();
    system.AddWorkItem([&g, rows] {
        for (int z = 0; z < static_cast<int>(rows.size()); ++z)
            for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(z)].size()); ++x) {
                const char c = rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
                if (c >= '1' && c <= '9') g.GetNode(x, z)->SetTag(static_cast<unsigned>(c - '0'));
            }
    });
    system.FlushWorkItems();
    if (providerOut) *providerOut = provider;
    return g;
}

}  // namespace atoll_test
