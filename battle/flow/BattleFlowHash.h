#pragma once
// The battle's digest with what its outcome depends on here: the registry's digest (units,
// buildings, targets, the random generator), then the decks' guns, selections and pending
// throws, the flights, the countdowns and the lifecycle flags, and the game speed. Equal runs
// have equal digests every frame; nothing here reads a clock.
#include <cstdint>
#include <string>

class BattleFlowHash {
public:
    static std::uint64_t Of();
    // 16 hexadecimal digits.
    static std::string Hex(std::uint64_t hash);
};
