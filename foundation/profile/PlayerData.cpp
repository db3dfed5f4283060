#include "foundation/profile/PlayerData.h"

#include "analytics/Analytic.h"
#include "analytics/NonParametricEvent.h"
#include "analytics/ProfileAccess.h"
#include "foundation/campaign/CampaignProgress.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/profile/Guid.h"
#include "foundation/profile/LastSessionText.h"

using SmartValues::BsonObject;
using SmartValues::SavedIntValue;
using SmartValues::SavedStringValue;

void PlayerData::Init() {
    _logs = std::make_unique<SavedIntValue>(std::string(EnumName(ResourceType::Logs)), 0);
    _treasures = std::make_unique<SavedIntValue>(std::string(EnumName(ResourceType::Treasures)), 0);
    _boards = std::make_unique<SavedIntValue>(std::string(EnumName(ResourceType::Boards)), 0);
    _coins = std::make_unique<SavedIntValue>(std::string(EnumName(ResourceType::Coins)), 0);
    _gems = std::make_unique<SavedIntValue>(std::string(EnumName(ResourceType::Gems)), DefaultGems);
    _xp = std::make_unique<SavedIntValue>("Xp", 0);
    _elo = std::make_unique<SavedIntValue>("Elo", DefaultElo);

    _tutorialIdList = std::make_unique<BsonObject<std::vector<TutorialId>>>("TutorialIdList", std::vector<TutorialId>{});

    _lastSession = std::make_unique<SavedStringValue>("LastSession", LastSessionText::Format(engine::DateTime::Now()));
    _playerName = std::make_unique<SavedStringValue>("PlayerName", DefaultPlayerName);

    const Configs& configs = Configs::Instance();
    std::vector<int> expThresholds = configs.GetConfigColumnInt(ExpTable, 1);
    std::vector<int> wallsCounts = configs.GetConfigColumnInt(WallsTable, 1);

    _level = std::make_unique<SmartValues::DependentIntValue>(std::move(expThresholds), *_xp);
    _wallsMaxCount = std::make_unique<SmartValues::InverseDependentIntValue>(std::move(wallsCounts), *_level);

    _unlockedUnits = std::make_unique<SmartValues::DependentList<UnitType>>(UnitToLevel(), *_level);
    _unlockedShips = std::make_unique<SmartValues::DependentList<ShipType>>(SmartValues::DependentList<ShipType>::Pairs{}, *_level);
    _unlockedBuildings =
        std::make_unique<SmartValues::DependentList<BuildingType>>(SmartValues::DependentList<BuildingType>::Pairs{}, *_level);

    _unitsCards = std::make_unique<BsonObject<Cards>>("AllCards", Cards{});

    // Once at boot, so the lists have keys from the start; the scene-scoped twin stays quiet.
    _level->OnValueUpdate.Invoke(_level->Value());

    _firstStart = std::make_unique<BsonObject<bool>>("FirstTart", true);
    _userIDContainer = std::make_unique<SavedStringValue>("UserID", NewGuidText());

    // The profile lives for the whole run, as long as the level it listens to.
    _level->OnValueUpdate.Add([](int) {
        Analytics::Analytic::FireEvent(
            std::make_shared<Analytics::Events::NonParametricEvent>("New level", Analytics::Events::EventType::Progress));
    });

    // Every record carries the player's level, id and campaign progress from here on.
    Analytics::ProfileAccess::SetProfileSource([]() -> std::optional<Analytics::ProfileFacts> {
        auto profile = Registered();
        if (!profile) return std::nullopt;
        return Analytics::ProfileFacts{profile->Level().HasValue() ? profile->Level().Value() : 0, profile->UserID()};
    });
    Analytics::ProfileAccess::SetLastCampaignSource([] { return CampaignProgress::LastCompletedCampaignIndex().Value(); });
}

SmartValues::SavedIntValue* PlayerData::Resource(ResourceType type) {
    switch (type) {
        case ResourceType::Logs: return _logs.get();
        case ResourceType::Treasures: return _treasures.get();
        case ResourceType::Boards: return _boards.get();
        case ResourceType::Coins: return _coins.get();
        case ResourceType::Gems: return _gems.get();
    }
    return nullptr;
}

std::shared_ptr<::Village> PlayerData::Village() {
    if (_village) return _village;
    if (!villageStore_) {
        engine::Debug::LogError("[PlayerData] No village store was given; the village {0} cannot be made", VillageName);
        return nullptr;
    }
    _village = villageStore_->CreateVillage(VillageName);
    return _village;
}

std::vector<std::pair<UnitType, int>> PlayerData::UnitToLevel() {
    std::vector<std::pair<UnitType, int>> pairs;
    for (const auto& unit : Configs::Instance().GetUnitConfigs()) pairs.emplace_back(unit->unitType, unit->level);
    return pairs;
}

std::shared_ptr<PlayerData> PlayerData::Registered() {
    if (!Scriptables::Has<PlayerData>()) return nullptr;
    auto profile = Scriptables::GetScriptable<PlayerData>();
    return profile->Inited() ? profile : nullptr;
}
