/*
 * Builds the player's saved values in Init and hands them out through accessors. Experience drives
 * the level, and the level drives the wall limit and the unlock lists, so a change of experience
 * reaches all of them. Init also connects analytics to the profile. Until a value is built, its
 * accessor answers from Early, a set of in-memory defaults, and Registered hides a profile that is
 * not initialized yet. The village is made on first request by a store supplied from outside.
 */
#include "foundation/profile/PlayerData.h"

#include <string_view>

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

namespace {
// An amount below zero cannot have been earned (a hand-edited or damaged file): it is set to 0
// with a warning, and the rest of the profile stays as saved.
void ClampToZero(SavedIntValue& value) {
    const int read = value.Value();
    // Zero and above leave without a write; a saved -5 is logged and replaced by 0.
    if (read >= 0) return;
    engine::Debug::LogWarning("[PlayerData] The saved \"{0}\" was {1}, which cannot be; it is set to 0", value.Name(), read);
    value.SetValue(0);
}
}  // namespace

void PlayerData::Init() {
    // The name is also the preference key, and PendingReward writes under it directly, so renaming
    // an enum entry would leave the saved amount behind.
    _logs = std::make_unique<SavedIntValue>(std::string(EnumName(ResourceType::Logs)), 0);
    _treasures = std::make_unique<SavedIntValue>(std::string(EnumName(ResourceType::Treasures)), 0);
    _boards = std::make_unique<SavedIntValue>(std::string(EnumName(ResourceType::Boards)), 0);
    _coins = std::make_unique<SavedIntValue>(std::string(EnumName(ResourceType::Coins)), 0);
    _gems = std::make_unique<SavedIntValue>(std::string(EnumName(ResourceType::Gems)), DefaultGems);
    _xp = std::make_unique<SavedIntValue>("Xp", 0);
    _elo = std::make_unique<SavedIntValue>("Elo", DefaultElo);
    // This runs before the level is built on Xp, so the level starts from the corrected number.
    // Elo is not in the list: a saved rating below zero stays as it is.
    for (SavedIntValue* amount : {_logs.get(), _treasures.get(), _boards.get(), _coins.get(), _gems.get(), _xp.get()})
        ClampToZero(*amount);

    _tutorialIdList = std::make_unique<BsonObject<std::vector<TutorialId>>>("TutorialIdList", std::vector<TutorialId>{});

    // The default is the present moment, in the form that LastSessionText::Parse reads back.
    _lastSession = std::make_unique<SavedStringValue>("LastSession", LastSessionText::Format(engine::DateTime::Now()));
    _playerName = std::make_unique<SavedStringValue>("PlayerName", DefaultPlayerName);

    // Init needs Configs for these two columns and again in UnitToLevel; the early defaults need
    // no table.
    const Configs& configs = Configs::Instance();
    std::vector<int> expThresholds = configs.GetConfigColumnInt(ExpTable, 1);
    std::vector<int> wallsCounts = configs.GetConfigColumnInt(WallsTable, 1);

    // The order of these blocks matters: the level is built on *_xp, and the wall limit and lists
    // on *_level, so each source must exist before it is dereferenced.
    _level = std::make_unique<SmartValues::DependentIntValue>(std::move(expThresholds), *_xp);
    _wallsMaxCount = std::make_unique<SmartValues::InverseDependentIntValue>(std::move(wallsCounts), *_level);

    _unlockedUnits = std::make_unique<SmartValues::DependentList<UnitType>>(UnitToLevel(), *_level);
    // Ships and buildings get empty pairs, so only units take their unlock levels from the configs
    // here.
    _unlockedShips = std::make_unique<SmartValues::DependentList<ShipType>>(SmartValues::DependentList<ShipType>::Pairs{}, *_level);
    _unlockedBuildings =
        std::make_unique<SmartValues::DependentList<BuildingType>>(SmartValues::DependentList<BuildingType>::Pairs{}, *_level);

    _unitsCards = std::make_unique<BsonObject<Cards>>("AllCards", Cards{});

    // Once at boot, so the lists have keys from the start; the scene-scoped twin stays quiet.
    _level->OnValueUpdate.Invoke(_level->Value());

    // Saved profiles hold this exact key; with another spelling the stored flag would not be found
    // and the player would count as new again.
    _firstStart = std::make_unique<BsonObject<bool>>("FirstTart", true);
    // A new id is generated on each Init, because the argument is evaluated before the constructor
    // runs; it serves as the default for a profile with no saved id.
    _userIDContainer = std::make_unique<SavedStringValue>("UserID", NewGuidText());

    // The profile lives for the whole run, as long as the level it listens to.
    _level->OnValueUpdate.Add([](int) {
        // This listener is added after the boot Invoke above, so starting the game does not send a
        // "New level" event.
        Analytics::Analytic::FireEvent(
            std::make_shared<Analytics::Events::NonParametricEvent>("New level", Analytics::Events::EventType::Progress));
    });

    // Every record carries the player's level, id and campaign progress from here on.
    Analytics::ProfileAccess::SetProfileSource([]() -> std::optional<Analytics::ProfileFacts> {
        // The profile is looked up on each call instead of capturing this, so the source holds no
        // pointer that could outlive the profile, and it answers nothing when none is registered.
        auto profile = Registered();
        if (!profile) return std::nullopt;
        // A level without a value is reported as 0, so the id still goes out.
        return Analytics::ProfileFacts{profile->Level().HasValue() ? profile->Level().Value() : 0, profile->UserID()};
    });
    Analytics::ProfileAccess::SetLastCampaignSource([] { return CampaignProgress::LastCompletedCampaignIndex().Value(); });
}

// In-memory twins of the values Init builds, under the same names, for reads that come too early.
// Members are initialized in the order they are declared, so xp must stay above level, and level
// above the wall limit and the lists built on it.
struct PlayerData::Defaults {
    using InMemory = SavedIntValue::InMemory;
    std::unique_ptr<SavedIntValue> logs = Int(EnumName(ResourceType::Logs), 0);
    std::unique_ptr<SavedIntValue> treasures = Int(EnumName(ResourceType::Treasures), 0);
    std::unique_ptr<SavedIntValue> boards = Int(EnumName(ResourceType::Boards), 0);
    std::unique_ptr<SavedIntValue> coins = Int(EnumName(ResourceType::Coins), 0);
    std::unique_ptr<SavedIntValue> gems = Int(EnumName(ResourceType::Gems), DefaultGems);
    std::unique_ptr<SavedIntValue> xp = Int("Xp", 0);
    std::unique_ptr<SavedIntValue> elo = Int("Elo", DefaultElo);
    std::unique_ptr<SavedStringValue> lastSession = Text("LastSession", "");
    std::unique_ptr<SavedStringValue> playerName = Text("PlayerName", DefaultPlayerName);
    std::unique_ptr<SavedStringValue> userID = Text("UserID", "");
    // Level 0 and no unlocks: no table is read.
    std::unique_ptr<SmartValues::DependentIntValue> level = std::make_unique<SmartValues::DependentIntValue>(std::vector<int>{0}, *xp);
    std::unique_ptr<SmartValues::InverseDependentIntValue> wallsMaxCount =
        std::make_unique<SmartValues::InverseDependentIntValue>(std::vector<int>{0}, *level);
    std::unique_ptr<SmartValues::DependentList<UnitType>> unlockedUnits =
        std::make_unique<SmartValues::DependentList<UnitType>>(SmartValues::DependentList<UnitType>::Pairs{}, *level);
    std::unique_ptr<SmartValues::DependentList<ShipType>> unlockedShips =
        std::make_unique<SmartValues::DependentList<ShipType>>(SmartValues::DependentList<ShipType>::Pairs{}, *level);
    std::unique_ptr<SmartValues::DependentList<BuildingType>> unlockedBuildings =
        std::make_unique<SmartValues::DependentList<BuildingType>>(SmartValues::DependentList<BuildingType>::Pairs{}, *level);
    std::unique_ptr<BsonObject<Cards>> unitsCards = BsonObject<Cards>::InMemory("AllCards", Cards{});
    std::unique_ptr<BsonObject<std::vector<TutorialId>>> tutorialIdList =
        BsonObject<std::vector<TutorialId>>::InMemory("TutorialIdList", {});
    std::unique_ptr<BsonObject<bool>> firstStart = BsonObject<bool>::InMemory("FirstTart", true);

    Defaults() { level->OnValueUpdate.Invoke(level->Value()); }  // the lists get their keys, as in Init

    static std::unique_ptr<SavedIntValue> Int(std::string_view name, int value) {
        // The InMemory tag picks the constructor whose value is not saved, so a change made to an
        // early value does not reach the player's profile.
        return std::make_unique<SavedIntValue>(InMemory{}, std::string(name), value);
    }
    static std::unique_ptr<SavedStringValue> Text(std::string name, std::string value) {
        return std::make_unique<SavedStringValue>(SavedStringValue::InMemory{}, std::move(name), std::move(value));
    }
};

PlayerData::Defaults& PlayerData::Early() {
    // The set is made on the first early read and reused, so further early reads get the same
    // objects without another error line. Init does not touch it.
    if (!early_) {
        engine::Debug::LogError("[PlayerData] The profile was read before its Init; the defaults are answered and nothing is saved");
        early_ = std::make_shared<Defaults>();
    }
    return *early_;
}

// Each pointer is tested on its own, so in the middle of Init the values already built answer
// while the rest still fall back. A reference taken before Init stays on the default object and
// does not follow the saved value; it has to be fetched again afterwards.
SmartValues::SavedIntValue& PlayerData::Logs() { return _logs ? *_logs : *Early().logs; }
SmartValues::SavedIntValue& PlayerData::Treasures() { return _treasures ? *_treasures : *Early().treasures; }
SmartValues::SavedIntValue& PlayerData::Boards() { return _boards ? *_boards : *Early().boards; }
SmartValues::SavedIntValue& PlayerData::Coins() { return _coins ? *_coins : *Early().coins; }
SmartValues::SavedIntValue& PlayerData::Gems() { return _gems ? *_gems : *Early().gems; }
SmartValues::SavedIntValue& PlayerData::Xp() { return _xp ? *_xp : *Early().xp; }
SmartValues::SavedIntValue& PlayerData::Elo() { return _elo ? *_elo : *Early().elo; }
SmartValues::SavedStringValue& PlayerData::LastSession() { return _lastSession ? *_lastSession : *Early().lastSession; }
SmartValues::SavedStringValue& PlayerData::PlayerName() { return _playerName ? *_playerName : *Early().playerName; }
SmartValues::SavedStringValue& PlayerData::UserIDContainer() {
    return _userIDContainer ? *_userIDContainer : *Early().userID;
}
// An early level follows the default xp of the same set, not the saved experience.
SmartValues::DependentIntValue& PlayerData::Level() { return _level ? *_level : *Early().level; }
SmartValues::InverseDependentIntValue& PlayerData::WallsMaxCount() {
    return _wallsMaxCount ? *_wallsMaxCount : *Early().wallsMaxCount;
}
SmartValues::DependentList<UnitType>& PlayerData::UnlockedUnits() {
    return _unlockedUnits ? *_unlockedUnits : *Early().unlockedUnits;
}
SmartValues::DependentList<ShipType>& PlayerData::UnlockedShips() {
    return _unlockedShips ? *_unlockedShips : *Early().unlockedShips;
}
SmartValues::DependentList<BuildingType>& PlayerData::UnlockedBuildings() {
    return _unlockedBuildings ? *_unlockedBuildings : *Early().unlockedBuildings;
}
auto PlayerData::UnitsCards() -> SmartValues::BsonObject<Cards>& {
    return _unitsCards ? *_unitsCards : *Early().unitsCards;
}
SmartValues::BsonObject<std::vector<TutorialId>>& PlayerData::TutorialIdList() {
    return _tutorialIdList ? *_tutorialIdList : *Early().tutorialIdList;
}
SmartValues::BsonObject<bool>& PlayerData::FirstStart() { return _firstStart ? *_firstStart : *Early().firstStart; }

// Goes through the accessors and not the members, so an early call gets a default instead of null.
// A type without a case gives nullptr, which the caller must check.
SmartValues::SavedIntValue* PlayerData::Resource(ResourceType type) {
    switch (type) {
        case ResourceType::Logs: return &Logs();
        case ResourceType::Treasures: return &Treasures();
        case ResourceType::Boards: return &Boards();
        case ResourceType::Coins: return &Coins();
        case ResourceType::Gems: return &Gems();
    }
    return nullptr;
}

std::shared_ptr<::Village> PlayerData::Village() {
    // One village is shared by all callers once it is made.
    if (_village) return _village;
    // Nothing is cached on this path, so a call made after the store is supplied still succeeds.
    if (!villageStore_) {
        engine::Debug::LogError("[PlayerData] No village store was given; the village {0} cannot be made", VillageName);
        return nullptr;
    }
    // If the store returns null, the member stays empty and the next call asks again.
    _village = villageStore_->CreateVillage(VillageName);
    return _village;
}

std::vector<std::pair<UnitType, int>> PlayerData::UnitToLevel() {
    std::vector<std::pair<UnitType, int>> pairs;
    // One pair for each unit config, in config order: a unit with level 3 gives its type and 3. A
    // type listed twice gives two pairs.
    for (const auto& unit : Configs::Instance().GetUnitConfigs()) pairs.emplace_back(unit->unitType, unit->level);
    return pairs;
}

std::shared_ptr<PlayerData> PlayerData::Registered() {
    // Asking Has first lets a missing profile end in null without a request for it.
    if (!Scriptables::Has<PlayerData>()) return nullptr;
    auto profile = Scriptables::GetScriptable<PlayerData>();
    // A profile that is registered but not initialized counts as none. Otherwise PendingReward
    // would add to the early defaults and store those sums over the saved amounts.
    return profile->Inited() ? profile : nullptr;
}
