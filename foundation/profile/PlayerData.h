#pragma once
// The player's profile: currencies, XP and level, rating, name and user id, card counts,
// completed tutorials, the first-start flag and the village. It holds no state of its own
// beyond its value objects, each of which reads and writes its own key or save file, so the
// profile is always as saved as its values are. Reached through Scriptables::GetScriptable.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/assets/DataAsset.h"
#include "foundation/assets/IInitable.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/ResourceType.h"
#include "foundation/enums/UnitType.h"
#include "foundation/profile/IVillageStore.h"
#include "foundation/profile/ShipType.h"
#include "foundation/save/BsonObject.h"
#include "foundation/save/OrderedMap.h"
#include "foundation/save/SharedEnumTraits.h"
#include "foundation/tutorial/TutorialId.h"
#include "foundation/values/DependentIntValue.h"
#include "foundation/values/DependentList.h"
#include "foundation/values/InverseDependentIntValue.h"
#include "foundation/values/SavedIntValue.h"
#include "foundation/values/SavedStringValue.h"

class PlayerData : public DataAsset, public IInitable {
public:
    using Cards = Utility::OrderedMap<UnitType, int>;

    static constexpr const char* DefaultPlayerName = "Player_654113";
    static constexpr const char* VillageName = "Kelmoras";
    static constexpr const char* ExpTable = "ExpLVL";
    static constexpr const char* WallsTable = "WallsCount";
    static constexpr int DefaultGems = 50;
    static constexpr int DefaultElo = 1000;

    PlayerData() = default;
    explicit PlayerData(std::shared_ptr<IVillageStore> villageStore) : villageStore_(std::move(villageStore)) {}

    // Builds every value, in the order their keys register for the developer clear-data. A
    // missing "ExpLVL" or "WallsCount" table throws, and Init stops there.
    void Init() override;
    bool Inited() const { return static_cast<bool>(_userIDContainer); }

    // Before Init (or for what a failed Init did not build) each of these logs an error once and
    // answers the defaults, held in memory only, so nothing is read or written.
    SmartValues::SavedIntValue& Logs();
    SmartValues::SavedIntValue& Treasures();
    SmartValues::SavedIntValue& Boards();
    SmartValues::SavedIntValue& Coins();
    SmartValues::SavedIntValue& Gems();
    SmartValues::SavedIntValue& Xp();
    // The stock of a currency; none for a value outside ResourceType.
    SmartValues::SavedIntValue* Resource(ResourceType type);
    SmartValues::SavedIntValue& Elo();
    // Read and written by the village's resource processing, as LastSessionText.
    SmartValues::SavedStringValue& LastSession();
    SmartValues::SavedStringValue& PlayerName();
    SmartValues::SavedStringValue& UserIDContainer();
    const std::string& UserID() { return UserIDContainer().Value(); }

    // The 0-based level index reached by Xp.
    SmartValues::DependentIntValue& Level();
    SmartValues::InverseDependentIntValue& WallsMaxCount();
    SmartValues::DependentList<UnitType>& UnlockedUnits();
    SmartValues::DependentList<ShipType>& UnlockedShips();
    SmartValues::DependentList<BuildingType>& UnlockedBuildings();

    SmartValues::BsonObject<Cards>& UnitsCards();
    SmartValues::BsonObject<std::vector<TutorialId>>& TutorialIdList();
    // Reads false when its file is missing, although its default is true.
    SmartValues::BsonObject<bool>& FirstStart();

    // Made on the first read through the village store and kept for the rest of the run;
    // none, with an error, when no store was given.
    std::shared_ptr<::Village> Village();
    bool IsVillageCreated() const { return static_cast<bool>(_village); }
    void SetVillageStore(std::shared_ptr<IVillageStore> villageStore) { villageStore_ = std::move(villageStore); }

    // The registered profile once its Init has run; none before, without the registry's error,
    // for code that may run that early and then uses the defaults.
    static std::shared_ptr<PlayerData> Registered();

    // Every non-titan unit type and the level index that unlocks it, in enumeration order.
    static std::vector<std::pair<UnitType, int>> UnitToLevel();

private:
    // The defaults an early reader gets.
    struct Defaults;
    Defaults& Early();
    std::shared_ptr<Defaults> early_;

    std::unique_ptr<SmartValues::SavedIntValue> _logs, _treasures, _boards, _coins, _gems, _xp, _elo;
    std::unique_ptr<SmartValues::BsonObject<std::vector<TutorialId>>> _tutorialIdList;
    std::unique_ptr<SmartValues::SavedStringValue> _lastSession, _playerName;
    std::unique_ptr<SmartValues::DependentIntValue> _level;
    std::unique_ptr<SmartValues::InverseDependentIntValue> _wallsMaxCount;
    std::unique_ptr<SmartValues::DependentList<UnitType>> _unlockedUnits;
    std::unique_ptr<SmartValues::DependentList<ShipType>> _unlockedShips;
    std::unique_ptr<SmartValues::DependentList<BuildingType>> _unlockedBuildings;
    std::unique_ptr<SmartValues::BsonObject<Cards>> _unitsCards;
    std::unique_ptr<SmartValues::BsonObject<bool>> _firstStart;
    std::unique_ptr<SmartValues::SavedStringValue> _userIDContainer;
    std::shared_ptr<::Village> _village;
    std::shared_ptr<IVillageStore> villageStore_;
};
