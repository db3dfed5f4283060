#pragma once
// A battle reward on its way into the profile, kept in the preferences from the end of the battle
// until its last currency is written, so a reward is paid exactly once even when the game quits
// or dies in between. The record holds the amounts to add and a mark: the next of the seven
// currency writes. Each write moves the mark in memory first, so the one preferences file carries
// every currency together with the mark of its own payment; the last write removes the record.
// Amounts are added to the values found at payment, so changes made meanwhile stay.
#include <array>
#include <optional>
#include <string>

class PlayerData;

class PendingReward {
public:
    static constexpr const char* AmountsKey = "PendingReward";
    static constexpr const char* StepKey = "PendingRewardStep";
    static constexpr int WriteCount = 7;

    // In the order they are paid.
    struct Amounts {
        int boards = 0;
        int logs = 0;
        int treasures = 0;
        int coins = 0;
        int gems = 0;
        int xp = 0;
        int elo = 0;

        std::array<int, WriteCount> InOrder() const { return {boards, logs, treasures, coins, gems, xp, elo}; }
        bool operator==(const Amounts&) const = default;
    };

    // Writes the record with its mark at the first write and flushes the preferences. A record
    // still pending is paid first, so a new one never replaces an unpaid one.
    static void Store(PlayerData& profile, const Amounts& amounts);
    static bool IsPending();
    // The stored amounts and mark; none without a record. A record that does not read is
    // dropped with an error.
    struct Record {
        Amounts amounts;
        int step = 0;
    };
    static std::optional<Record> Read();
    // Pays what the record has left, from its mark; whether there was a record.
    static bool Pay(PlayerData& profile);
    // At boot: pays a record an earlier run left, with one line in the log.
    static void PayLeftover(PlayerData& profile);

private:
    static void Drop();
    static std::string Text(const Amounts& amounts);
};
