#pragma once
// A 64-bit digest of where a battle stands, for determinism checks frame by frame: FNV-1a over
// the registry's entities in order (side, visibility), each squad's units (position bits, brain
// state, health) and target (by its place in that order), each building's health, and the
// random generator's state. The battle flow folds its own state in with Add.
#include <cstdint>
#include <cstring>

namespace Quenth {
class Entities;
}

class BattleStateHash {
public:
    static constexpr std::uint64_t Offset = 14695981039346656037ull;
    static constexpr std::uint64_t Prime = 1099511628211ull;

    // The digest of the scene's registry (the offset alone without one).
    static std::uint64_t Of(const Quenth::Entities* registry);

    BattleStateHash& Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xffu;
            hash_ *= Prime;
        }
        return *this;
    }
    BattleStateHash& Add(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Add(static_cast<std::uint64_t>(bits));
    }
    BattleStateHash& Add(int value) { return Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    BattleStateHash& Add(bool value) { return Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = Offset;
};
