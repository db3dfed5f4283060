#pragma once
// Which nodes of a padded grid one tag mask may enter, as bits by rows and by columns, so a
// jumping search scans a straight run 64 nodes at a time. The graph keeps it in step.
#include <bit>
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

inline int PassBits::Scan(const std::vector<std::uint64_t>& bits, int words, int line, int p, int dir, int goal) const {
    // Scans start on interior nodes, so the lines on either side exist; the padding ring is
    // blocked, so every scan stops inside the line.
    const std::uint64_t* here = &bits[static_cast<std::size_t>(line * words)];
    const std::uint64_t* a = here - words;
    const std::uint64_t* b = here + words;
    auto stops = [&](int k) {
        // Side nodes open here but blocked one step back against the direction of travel.
        std::uint64_t behindA, behindB;
        if (dir > 0) {
            behindA = (a[k] << 1) | (k > 0 ? a[k - 1] >> 63 : 0);
            behindB = (b[k] << 1) | (k > 0 ? b[k - 1] >> 63 : 0);
        } else {
            behindA = (a[k] >> 1) | (k + 1 < words ? a[k + 1] << 63 : 0);
            behindB = (b[k] >> 1) | (k + 1 < words ? b[k + 1] << 63 : 0);
        }
        std::uint64_t s = ~here[k] | (a[k] & ~behindA) | (b[k] & ~behindB);
        if (goal >= 0 && goal / 64 == k) s |= 1ull << (goal % 64);
        return s;
    };
    int q;
    if (dir > 0) {
        const int from = p + 1;
        int k = from / 64;
        std::uint64_t s = stops(k) & (~0ull << (from % 64));
        while (s == 0) s = stops(++k);
        q = k * 64 + std::countr_zero(s);
    } else {
        const int from = p - 1;
        int k = from / 64;
        const int bit = from % 64;
        std::uint64_t s = stops(k) & (bit == 63 ? ~0ull : (2ull << bit) - 1);
        while (s == 0) s = stops(--k);
        q = k * 64 + 63 - std::countl_zero(s);
    }
    return (here[q / 64] >> (q % 64)) & 1u ? q : -1;
}

}  // namespace engine
