#pragma once
// Which nodes of a padded grid one tag mask may enter, as bits by rows and by columns, so a
// jumping search scans a straight run 64 nodes at a time. The graph keeps it in step.
#include <cstdint>
#include <vector>

namespace engine {

class PassBits {
public:
    PassBits(std::uint32_t tagMask, const std::vector<std::uint8_t>& codes, int paddedWidth, int paddedDepth);

    std::uint32_t tagMask() const { return tagMask_; }
    // A node's code changed (padded index).
    void Set(int index, std::uint8_t code);
    // The first node after (dir +1) or before (dir −1) position p of row z where a straight run
    // stops: blocked (−1 is returned), the goal, or a side opening past a blocked side node.
    // goal is the goal's position on this row, or −1. Columns alike, with x for z.
    int ScanRow(int z, int p, int dir, int goal) const { return Scan(rows_, rowWords_, z, p, dir, goal); }
    int ScanColumn(int x, int p, int dir, int goal) const { return Scan(columns_, columnWords_, x, p, dir, goal); }

private:
    int Scan(const std::vector<std::uint64_t>& bits, int words, int line, int p, int dir, int goal) const;

    std::uint32_t tagMask_;
    int width_;
    int rowWords_;
    int columnWords_;
    std::vector<std::uint64_t> rows_;
    std::vector<std::uint64_t> columns_;
};

}  // namespace engine
