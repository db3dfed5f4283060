#pragma once
// Least-cost search over one grid graph: 8 neighbours without corner cutting (a diagonal step
// needs both side nodes traversable), octile estimate, integer costs (1000 per world unit,
// penalties of the entered node added). With no penalty on any traversable node the search
// jumps along straight and diagonal runs (jump points) instead of expanding every node; the
// cost is the same, and the same graph and request always give the same path. Heap ties go
// to the lower estimate, then the lower node index.
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class GridGraph;
class PassBits;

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
        std::int32_t node;
    };
    // Per padded node; stamp_ marks it seen this search, stamp_ + 1 expanded.
    struct NodeState {
        std::uint64_t g;
        std::int32_t parent;
        std::uint32_t stamp;
    };

    void Push(Open entry);
    Open Pop();
    // The next node to expand (marked expanded), or −1 when none is left.
    int Next(Result& result);
    bool Pass(int i) const { return (passMask_ >> codes_[i]) & 1u; }
    std::uint64_t Octile(int dx, int dz) const;
    std::uint64_t Distance(int a, int b) const;
    // Opens (or improves) node i, estimated h from the goal, reached from `from` at cost g.
    void Relax(int i, int from, std::uint64_t g, std::uint64_t h);
    void Weighted(const std::array<std::uint64_t, 33>& codePenalty, Result& result);
    void Jumping(Result& result);
    // Steps from node (x, z) (padded coordinates) in a direction to the run's jump point, or −1.
    int JumpStraight(int x, int z, int dx, int dz) const;
    int JumpDiagonal(int x, int z, int dx, int dz) const;
    void Finish(int goal, bool fillRuns, Result& result) const;

    std::vector<NodeState> state_;
    std::vector<Open> heap_;
    std::uint32_t stamp_ = 0;

    // The search in progress.
    const GridGraph* graph_ = nullptr;
    const std::uint8_t* codes_ = nullptr;
    const PassBits* bits_ = nullptr;
    std::uint64_t passMask_ = 0;  // bit c set when nodes of code c may be entered
    int stride_ = 0;              // padded width
    int start_ = 0;
    int goal_ = 0;
    int goalX_ = 0;  // padded coordinates
    int goalZ_ = 0;
    std::uint64_t straight_ = 0;
    std::uint64_t diagonal_ = 0;
};

}  // namespace engine
