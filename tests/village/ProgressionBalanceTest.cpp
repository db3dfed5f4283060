// The shipped XP balance: a player who builds and upgrades everything as soon as it is allowed
// climbs the levels steadily and reaches the last one only with the last town-hall levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "foundation/config/Configs.h"
#include "tests/village/VillageFixture.h"

namespace village_test {
namespace {

// Every building bought when the shop offers it and every step started when the upgrade panel
// allows it, each paying its EXP at once (the timers only decide when, not what).
struct GreedyPlay {
    explicit GreedyPlay(std::optional<int> townHallCap) : cap(townHallCap) {}

    int Level() const {
        const auto thresholds = Configs::Instance().GetConfigColumnInt("ExpLVL", 1);
        int level = 0;
        for (std::size_t i = 0; i < thresholds.size(); ++i)
            if (xp >= thresholds[i]) level = static_cast<int>(i);
        return level;
    }
    int LastLevel() const { return static_cast<int>(Configs::Instance().GetConfigColumnInt("ExpLVL", 1).size()) - 1; }
    int TownHall() const {
        for (const auto& [type, level] : members)
            if (type == BuildingType::TownHall) return level;
        return -1;
    }
    const BuildingConfig& Config(BuildingType type, int level) const {
        return Configs::Instance().GetBuildingConfig(type, level);
    }
    void Pay(int exp) {
        xp += exp;
        if (!lastLevelAtTownHall && Level() == LastLevel()) lastLevelAtTownHall = TownHall();
    }

    void Run() {
        const auto wallLimits = Configs::Instance().GetConfigColumnInt("WallsCount", 1);
        for (bool changed = true; changed;) {
            changed = false;
            for (BuildingType type : EnumValues<BuildingType>()) {
                const bool owned = std::any_of(members.begin(), members.end(), [&](const auto& m) { return m.first == type; });
                const auto& first = Config(type, -1);  // the purchase: construction pays row 0
                const bool allowed = first.townhallLevel <= TownHall() && first.playerLevel <= Level();
                if (type == BuildingType::Wall) {
                    auto walls = std::count_if(members.begin(), members.end(), [](const auto& m) { return m.first == BuildingType::Wall; });
                    const int limit = wallLimits[std::min<std::size_t>(Level(), wallLimits.size() - 1)];
                    for (; allowed && walls < limit; ++walls, changed = true) {
                        members.emplace_back(type, 0);
                        Pay(first.exp);
                    }
                } else if (!owned && allowed) {
                    members.emplace_back(type, 0);
                    Pay(first.exp);
                    changed = true;
                }
            }
            for (auto& [type, level] : members) {
                const auto& now = Config(type, level);
                if (level >= now.maxLevel || now.playerLevel > Level()) continue;
                if (type != BuildingType::TownHall && now.townhallLevel > TownHall()) continue;
                if (type == BuildingType::TownHall && cap && level + 1 > *cap) continue;
                ++level;
                Pay(now.exp);
                changed = true;
            }
        }
    }

    std::optional<int> cap;
    std::vector<std::pair<BuildingType, int>> members{{BuildingType::TownHall, 0}, {BuildingType::Shipyard, 0}};
    int xp = 0;
    std::optional<int> lastLevelAtTownHall;
};

class ProgressionBalance : public VillageFixture {};

TEST_F(ProgressionBalance, BuildingEverythingReachesTheLastLevelOnlyOnceTownHallEightIsBuilt) {
    GreedyPlay all(std::nullopt);
    all.Run();
    ASSERT_EQ(all.Level(), all.LastLevel()) << "greedy play stalls at level " << all.Level() << " with " << all.xp << " XP";
    EXPECT_EQ(all.TownHall(), 9);
    ASSERT_TRUE(all.lastLevelAtTownHall);
    EXPECT_GE(*all.lastLevelAtTownHall, 8);

    // Held below town hall 8 the player builds all that it allows and still lacks the last level.
    GreedyPlay held(7);
    held.Run();
    EXPECT_EQ(held.TownHall(), 7);
    EXPECT_LT(held.Level(), held.LastLevel());
}

TEST_F(ProgressionBalance, EveryTownHallLevelIsReachedAndTheLevelsRiseWithIt) {
    int previous = -1;
    for (int cap = 1; cap <= 9; ++cap) {
        GreedyPlay play(cap);
        play.Run();
        EXPECT_EQ(play.TownHall(), cap) << "town hall " << cap << " is out of reach";
        EXPECT_GE(play.Level(), previous);
        previous = play.Level();
    }
}

}  // namespace
}  // namespace village_test
