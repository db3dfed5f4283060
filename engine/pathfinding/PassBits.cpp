/*
 * Keeps one pass bit per padded node for a tag mask, stored both by rows and by columns.
 */
#include "engine/pathfinding/PassBits.h"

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
    // Widened to 64 bits so that code 32 is a valid shift and reads as blocked under any mask.
    const bool pass = (((static_cast<std::uint64_t>(tagMask_)) >> code) & 1u) != 0;
    auto put = [pass](std::uint64_t& word, int bit) {
        const std::uint64_t m = 1ull << bit;
        word = pass ? (word | m) : (word & ~m);
    };
    // Both copies must change together. At width 100 a row takes two words, so index 170 (x 70, z
    // 1) is bit 6 of row word 3.
    put(rows_[static_cast<std::size_t>(z * rowWords_ + x / 64)], x % 64);
    put(columns_[static_cast<std::size_t>(x * columnWords_ + z / 64)], z % 64);
}

}  // namespace engine
