#pragma once
// The result rule and the rewards: whether the battle is decided and who won, and what the
// player earns (stars, XP, Elo, Logs, Treasures, Coins, Boards). Asked after every removal of a
// battle entity and at time-up. Draws only from engine::Random (Logs before Treasures).
#include <optional>
#include <vector>

#include "battle/flow/BattleResult.h"
#include "battle/units/BQInterfaces.h"
#include "foundation/enums/EntityClass.h"
#include "foundation/enums/GameType.h"

class BattleResultProvider {
public:
    static constexpr const char* WinBonusesTable = "WinBonuses";
    using Clasable = BQInterfaces::Handle<BQInterfaces::ISidedClasable>;

    // True with the result when the battle is decided. Every game type is decided: those
    // without a reward of their own by the raid's conditions, with the empty pack.
    static bool HasResult(std::optional<BattleResult>& result);

    static ResourcePack CalculateBattleReward(GameType gameType, Side winner);
    static ResourcePack GetUsualResourcePack(Side winner);
    // A mission won before this battle pays its XP and stars, not its resources again.
    static ResourcePack GetCampaignReward(Side winner);

    // 3 for a snapshot without a building that counts.
    static int CalculateStarsCount();
    static int CalculateExpCount();
    static int CalculateLogsCount();
    static int CalculateTresuryCount();
    static int CalculateEloDelta(int enemyElo, bool isWin);

    // Every registered building of that side, visible or not.
    static std::vector<Clasable> GetBuildings(Side side);
    static int BuildingsCountExceptDef(const std::vector<Clasable>& clasables);
    static int BuildingsCountExceptDef(const std::vector<EntityClass>& kinds);
    static bool NoBuildingsLeftExceptDef(Side side);
};
