/*
 * Decides whether a battle is over and works out what it pays. HasResult first tests for a
 * player's win, then for the conditions that keep the battle open, and treats whatever remains as
 * the end. It then has CalculateBattleReward pick the rule for the game type. The rewards come
 * from the KilledEnemies ledger, the player's profile, the config tables and the campaign data.
 * Nothing is written back, but the resource amounts draw from the shared random generator, so each
 * evaluation of a usual reward can advance it.
 */
#include "battle/flow/BattleResultProvider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/flow/BattleTimer.h"
#include "battle/flow/DeploymentSources.h"
#include "battle/flow/KilledEnemies.h"
#include "battle/units/Entities.h"
#include "campaign/Campaign.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "foundation/config/Configs.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "village/Village.h"

namespace {

// Never makes a ledger: a scene without one has killed nothing.
const KilledEnemies* Ledger() { return KilledEnemies::InstanceExists() ? &KilledEnemies::Instance() : nullptr; }

bool AnyEnemySquadLeft() {
    // No registry reads as no squads left.
    return Quenth::Entities::InstanceExists() &&
           !Quenth::Entities::Instance().GetFilteredEntities(EntityType::Unit, Side::Enemy).empty();
}

int PlayerLevel() {
    // Without a registered profile the level, like the rating below, counts as 0.
    const auto profile = PlayerData::Registered();
    return profile ? profile->Level().Value() : 0;
}

int PlayerElo() {
    const auto profile = PlayerData::Registered();
    return profile ? profile->Elo().Value() : 0;
}

// 500 T + 500 to 500 T + 599 when a building of that type fell, T the player's town-hall level.
int ResourceForDestroyed(BuildingType type) {
    const KilledEnemies* ledger = Ledger();
    if (!ledger) return 0;
    const auto& killed = ledger->KilledBuildings();
    // Returns before the draw when no such building fell, so the number of random draws depends on
    // what was destroyed. Several fallen buildings of the type still pay once.
    if (std::find(killed.begin(), killed.end(), type) == killed.end()) return 0;
    int townHall = 0;
    if (const auto profile = PlayerData::Registered())
        if (const auto village = profile->Village()) townHall = village->TownHallLevel();
    const int base = 500 * townHall + 500;
    return engine::Random::Range(base, base + 100);
}

}  // namespace

std::vector<BattleResultProvider::Clasable> BattleResultProvider::GetBuildings(Side side) {
    if (!Quenth::Entities::InstanceExists()) return {};
    return Quenth::Entities::Instance().GetFilteredEntities(EntityType::Building, side);
}

int BattleResultProvider::BuildingsCountExceptDef(const std::vector<EntityClass>& kinds) {
    return static_cast<int>(std::count_if(kinds.begin(), kinds.end(), [](EntityClass k) { return k != EntityClass::DefBuildings; }));
}

int BattleResultProvider::BuildingsCountExceptDef(const std::vector<Clasable>& clasables) {
    std::vector<EntityClass> kinds;
    // Empty handles are skipped, so they count neither as a building nor as a defence.
    for (const auto& c : clasables)
        if (c) kinds.push_back(c->Kind());
    return BuildingsCountExceptDef(kinds);
}

bool BattleResultProvider::NoBuildingsLeftExceptDef(Side side) { return BuildingsCountExceptDef(GetBuildings(side)) == 0; }

bool BattleResultProvider::HasResult(std::optional<BattleResult>& result) {
    result.reset();
    const GameType type = GameStartType::SavedGameType();
    // Tested before the time-up and survivor checks, so a base that falls together with the
    // player's last unit, or as time runs out, is still a win. Defensive buildings may remain
    // standing.
    if (NoBuildingsLeftExceptDef(Side::Enemy)) {
        // A base that never had a building that counts falls with its last squad.
        const KilledEnemies* ledger = Ledger();
        // Uses the initial snapshot, because the present count is zero here in either case. With
        // two houses and a tower at the start, losing both houses ends the battle even while enemy
        // squads live.
        const bool buildingBase = ledger && BuildingsCountExceptDef(ledger->InitialEnemyBuildingsKinds()) > 0;
        if (buildingBase || !AnyEnemySquadLeft()) {
            result = BattleResult(CalculateBattleReward(type, Side::Friend), Side::Friend);
            return true;
        }
    }
    // Before time-up the battle stays open while units can still arrive or any friendly entity
    // lives. Time-up skips both checks and decides at once.
    if (!BattleTimer::BattleTimeIsOver()) {
        if (DeploymentSources::AnyDeploying()) return false;
        if (Quenth::Entities::InstanceExists() && !Quenth::Entities::Instance().GetAliveEntities(Side::Friend).empty()) return false;
    }
    Side winner = Side::Enemy;
    // Until the tutorial is completed, a campaign battle that ends this way goes to the player,
    // reward included.
    if (type == GameType::Campaign && !TutorialExecutor::TutorialCompletedPreference()) winner = Side::Friend;
    result = BattleResult(CalculateBattleReward(type, winner), winner);
    return true;
}

ResourcePack BattleResultProvider::CalculateBattleReward(GameType gameType, Side winner) {
    switch (gameType) {
        case GameType::Campaign: return GetCampaignReward(winner);
        case GameType::Usual: return GetUsualResourcePack(winner);
        default: return ResourcePack();
    }
}

ResourcePack BattleResultProvider::GetUsualResourcePack(Side winner) {
    ResourcePack pack;
    pack.xp = CalculateExpCount();
    pack.stars = CalculateStarsCount();
    // Logs are drawn before Treasures. Swapping the two lines would give the same seed different
    // rewards.
    pack.logs = CalculateLogsCount();
    pack.treasures = CalculateTresuryCount();
    // Only a win adds the bonus, read from the table row named after the player's level. The
    // fields set above are paid after a defeat too.
    if (winner == Side::Friend) {
        const std::string level = std::to_string(PlayerLevel());
        pack.coins = Configs::Instance().GetConfigParameterInt(WinBonusesTable, level, "Coins");
        pack.boards = Configs::Instance().GetConfigParameterInt(WinBonusesTable, level, "Boards");
    }
    // The generated opponent has no rating: the player's own stands for it.
    pack.elo = CalculateEloDelta(PlayerElo(), winner == Side::Friend);
    pack.gems = 0;
    return pack;
}

ResourcePack BattleResultProvider::GetCampaignReward(Side winner) {
    ResourcePack pack;
    pack.xp = CalculateExpCount();
    // A defeat still earns the XP for what was destroyed, but no stars or resources.
    if (winner != Side::Friend) return pack;
    pack.stars = 3;
    const int index = GameStartType::CampaignMapIndex();
    // Relies on being asked before EndGame moves the progress forward. Once the win is recorded,
    // the mission would look already completed and its resources would be left out.
    if (index <= Campaign::LastCompletedCampaignIndex()) return pack;
    if (const auto mission = Campaign::GetMap(index)) {
        pack.treasures = mission->treasures;
        pack.coins = mission->coins;
        pack.boards = mission->boards;
        pack.logs = mission->logs;
    }
    return pack;
}

int BattleResultProvider::CalculateStarsCount() {
    const KilledEnemies* ledger = Ledger();
    const int initial = ledger ? BuildingsCountExceptDef(ledger->InitialEnemyBuildingsKinds()) : 0;
    // Also guards the division below, and covers a scene without a ledger.
    if (initial == 0) return 3;
    // Defences count on neither side of the ratio. Of four counted buildings, three destroyed give
    // 0.75 and two stars, two give 0.5 and one star, and one gives none.
    const float r = static_cast<float>(BuildingsCountExceptDef(ledger->KilledBuildingsKinds())) / static_cast<float>(initial);
    if (engine::Mathf::Approximately(r, 1.0f)) return 3;
    if (r >= 0.75f) return 2;
    if (r >= 0.5f) return 1;
    return 0;
}

int BattleResultProvider::CalculateExpCount() {
    const KilledEnemies* ledger = Ledger();
    if (!ledger) return 0;
    int xp = 0;
    // A town hall is worth ten times any other building: at level 2 it gives 30 XP, another
    // building 3.
    for (const auto& [type, level] : ledger->KilledBuildingsAndLevels) xp += type == BuildingType::TownHall ? (level + 1) * 10 : level + 1;
    for (const auto& [type, level] : ledger->KilledUnitsAndLevels) {
        const auto config = Configs::Instance().GetUnitOrTitan(type, level);
        const int rarity = config ? static_cast<int>(config->GetRarity()) : 0;
        // The halved rarity is rounded down: level 4 with rarity value 3 gives 4 + 1 + 2 = 7. A
        // unit without a config counts as rarity 0.
        xp += level + rarity / 2 + 2;
    }
    return xp;
}

int BattleResultProvider::CalculateLogsCount() { return ResourceForDestroyed(BuildingType::Workshop); }

int BattleResultProvider::CalculateTresuryCount() { return ResourceForDestroyed(BuildingType::Treasury); }

int BattleResultProvider::CalculateEloDelta(int enemyElo, bool isWin) {
    const float playerElo = static_cast<float>(PlayerElo());
    // The expected score is 0.5 for equal ratings, which gives 8 for a win and -8 for a loss.
    // Against an opponent 200 points higher it is about 0.24.
    const float expected = 1.0f / (std::pow(10.0f, (static_cast<float>(enemyElo) - playerElo) / 400.0f) + 1.0f);
    // The cast cuts toward zero: in that second case a win of 12.16 pays 12 and a loss of -3.84
    // costs 3.
    return static_cast<int>(16.0f * ((isWin ? 1.0f : 0.0f) - expected));
}
