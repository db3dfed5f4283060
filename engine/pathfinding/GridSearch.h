#pragma once
// A* over one grid graph: 8 neighbours without corner cutting (a diagonal step needs both side
// nodes traversable), octile estimate, integer costs (1000 per world unit, penalties of the
// entered node added). Ties go to the lower estimate, then the lower node index, so the same
// graph and request always give the same path.
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class GridGraph;

class GridSearch {
public:
    struct Request {
        int start = 0;
        int end = 0;
        std::uint32_t tagMask = ~0u;
        const std::array<int, 32>* tagPenalties = nullptr;
    };
    struct Result {
        bool found = false;
        std::vector<int> nodes;  // start to end
        std::uint64_t cost = 0;
        int expanded = 0;
    };

    Result Find(const GridGraph& graph, const Request& request);

private:
    // f and the estimate packed into one key (f << 20 | h), so the heap compares one integer
    // on most steps; the node index breaks the remaining ties.
    struct Open {
        std::uint64_t key;
        int node;
    };
    void Push(Open entry);
    Open Pop();
    std::vector<std::uint64_t> g_;
    std::vector<int> parent_;
    std::vector<std::uint32_t> seen_;    // search stamp when g_ is valid
    std::vector<std::uint32_t> closed_;  // search stamp when expanded
    std::vector<Open> heap_;
    std::uint32_t stamp_ = 0;
};

}  // namespace engine
