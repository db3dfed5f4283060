#pragma once
// A decided battle: its reward and who won (Friend is the player). Copied wherever it travels.
#include "battle/flow/ResourcePack.h"
#include "foundation/enums/Side.h"

struct BattleResult {
    ResourcePack reward;
    Side winner = Side::Enemy;

    BattleResult() = default;
    BattleResult(ResourcePack reward, Side winner) : reward(reward), winner(winner) {}
    bool operator==(const BattleResult&) const = default;
};
