#pragma once
// A battle's reward: stars, the change of the rating, and the amounts to add to the profile.
#include "foundation/profile/PendingReward.h"

struct ResourcePack {
    int stars = 0;
    int elo = 0;  // signed change of the rating
    int xp = 0;
    int treasures = 0;
    int coins = 0;
    int boards = 0;
    int logs = 0;
    int gems = 0;

    ResourcePack() = default;
    ResourcePack(int stars, int elo, int xp, int treasures, int coins, int boards, int logs, int gems)
        : stars(stars), elo(elo), xp(xp), treasures(treasures), coins(coins), boards(boards), logs(logs), gems(gems) {}

    bool operator==(const ResourcePack&) const = default;
    // What goes into the profile (stars are shown only).
    PendingReward::Amounts Payment() const { return {boards, logs, treasures, coins, gems, xp, elo}; }
};
