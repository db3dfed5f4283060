/*
 * Carries a building from construction through its upgrades: CanUpgrade gates a step,
 * UpgradeCostTime gives its length, and OnUpgrade pays the XP and raises the level. The rules come
 * from the config record of the type and current level, so they change with each step. SetPosition
 * and SetLevel store the value before raising onValuesChanged_, so a listener reads the new one.
 * The model is separate and may be absent; ShowBuildingModel builds it from type, level and place.
 */
#include "village/Building.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/World.h"
#include "foundation/assets/BuildingsInfo.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/BuildingTypeExtensions.h"
#include "foundation/profile/PlayerData.h"
#include "village/BuildingProcessing.h"
#include "village/LocalTimeField.h"
#include "village/Temple.h"
#include "village/Village.h"
#include "village/Wall.h"

Building::Building(int level, ::BuildingType type)
    : _level(level), _buildingType(type), _dateBuilt(engine::DateTime::UtcNow()) {}

// Hands out shared ownership, which Self() needs to link a model back to its building.
std::shared_ptr<Building> Building::CreateBuilding(int level, ::BuildingType type) {
    switch (type) {
        case ::BuildingType::Temple: return std::make_shared<Temple>(level);
        case ::BuildingType::Wall: return std::make_shared<Wall>(level);
        default: return std::make_shared<Building>(level, type);
    }
}

// Cells are 5 units wide and centred on multiples of 5: x = 12 gives 2.4 and cell 2, x = 13 gives
// 2.6 and cell 3.
Utility::IntVector2 Building::ToSpecPos(const engine::Vector3& point) {
    return {engine::Mathf::RoundToInt(point.x / 5.0f), engine::Mathf::RoundToInt(point.z / 5.0f)};
}

// Asks with level 0, so the answer is the same at every level, including -1.
int Building::MaxLevel() const { return BuildingTypeExtensions::GetConfig(_buildingType, 0).maxLevel; }

const BuildingConfig& Building::Config() const { return BuildingTypeExtensions::GetConfig(_buildingType, _level); }

int Building::UpgradeCostTime() const {
    const BuildingConfig& config = Config();
    // Level -1 takes its construction time from a different field than later upgrades do.
    return _level >= 0 ? config.upgradeTime : config.currentLevelUpgradeTime;
}

// The XP is read before SetLevel, so it belongs to the level being left: going from 2 to 3 pays
// the exp of level 2. Without a profile the level still rises.
void Building::OnUpgrade() {
    if (auto profile = PlayerData::Registered()) {
        auto& xp = profile->Xp();
        xp.SetValue(xp.Value() + Config().exp);
    } else {
        engine::Debug::LogError("[Building] No player profile: the XP of {0} is not paid", EnumName(_buildingType));
    }
    SetLevel(_level + 1);
}

bool Building::CanUpgrade() const {
    if (Upgrading() || _level >= MaxLevel()) return false;
    auto profile = PlayerData::Registered();
    auto village = profile ? profile->Village() : nullptr;
    // With no profile or village the town hall counts as -1, which fails any requirement of 0 or
    // more.
    const int townHall = village ? village->TownHallLevel() : -1;
    return townHall >= Config().townhallLevel;
}

void Building::SetWorldPosition(const engine::Vector3& point) { SetPosition(ToSpecPos(point)); }

void Building::SetPosition(Utility::IntVector2 place) {
    _position = place;
    onValuesChanged_.InvokeGuarded();
    MoveAnim(place);
}

void Building::SetLevel(int level) {
    // With a MaxLevel of 5, a level of 7 becomes 5 and -4 becomes -1.
    _level = std::clamp(level, -1, MaxLevel());
    onValuesChanged_.InvokeGuarded();
    if (engine::GameObject* model = _model.Get()) {
        if (auto* processing = model->GetComponent<BuildingProcessing>())
            processing->SetLinkedBuilding(Self());
    }
}

std::weak_ptr<Building> Building::Self() {
    // The shared pointer comes typed as a base, hence the cast; lock() turns an unowned object
    // into null instead of throwing.
    return std::dynamic_pointer_cast<Building>(weak_from_this().lock());
}

bool Building::ShowBuildingModel() {
    // The old model goes first, so a failure below leaves nothing shown.
    DestroyModel();
    auto info = Scriptables::GetScriptable<BuildingsInfo>();
    if (!info) return false;
    const engine::Template model = info->GetTemplate(_buildingType, _level);
    if (!model) return false;  // logged by the catalogue
    _model = &engine::Instantiate(model);
    MoveInst(_position);
    if (auto* processing = _model->GetComponent<BuildingProcessing>())
        processing->SetLinkedBuilding(Self());
    return true;
}

void Building::Show() { ShowBuildingModel(); }

void Building::BsonFields(Utility::BsonFieldList<Building>& f) {
    f.Add("_position", &Building::_position);
    f.Add("_level", &Building::_level);
    f.Add("_buildingType", &Building::_buildingType);
    village_detail::AddLocalTime(f, "_dateBuilt", &Building::_dateBuilt);
}
