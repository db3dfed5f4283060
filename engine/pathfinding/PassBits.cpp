#include "engine/pathfinding/PassBits.h"

#include <bit>

namespace engine {

PassBits::PassBits(std::uint32_t tagMask, const std::vector<std::uint8_t>& codes, int paddedWidth, int paddedDepth)
    : tagMask_(tagMask),
      width_(paddedWidth),
      rowWords_((paddedWidth + 63) / 64),
      columnWords_((paddedDepth + 63) / 64),
      rows_(static_cast<std::size_t>(rowWords_) * static_cast<std::size_t>(paddedDepth), 0),
      columns_(static_cast<std::size_t>(columnWords_) * static_cast<std::size_t>(paddedWidth), 0) {
    for (std::size_t i = 0; i < codes.size(); ++i) Set(static_cast<int>(i), codes[i]);
}

void PassBits::Set(int index, std::uint8_t code) {
    const int x = index % width_, z = index / width_;
    const bool pass = (((static_cast<std::uint64_t>(tagMask_)) >> code) & 1u) != 0;
    auto put = [pass](std::uint64_t& word, int bit) {
        const std::uint64_t m = 1ull << bit;
        word = pass ? (word | m) : (word & ~m);
    };
    put(rows_[static_cast<std::size_t>(z * rowWords_ + x / 64)], x % 64);
    put(columns_[static_cast<std::size_t>(x * columnWords_ + z / 64)], z % 64);
}

int PassBits::Scan(const std::vector<std::uint64_t>& bits, int words, int line, int p, int dir, int goal) const {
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
