// The enumeration helpers that reach the run's configuration registry.
#include "engine/core/Log.h"
#include "foundation/config/BuildingTypeExtensions.h"
#include "foundation/config/ChestTypeExtensions.h"
#include "foundation/config/Configs.h"
#include "foundation/config/ResourceTypeExtensions.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/config/WeaponTypes.h"
#include "foundation/profile/PlayerData.h"

// Hands back shared ownership of the registry's record, so it stays valid even after the registry
// is reset. A titan type throws std::invalid_argument from GetUnit.
std::shared_ptr<const UnitConfig> UnitTypeExtensions::GetConfig(UnitType type) {
    return Configs::Instance().GetUnit(type);
}

// The reference points into the registry's own cache, so it must not be kept across
// Configs::Reset().
const BuildingConfig& BuildingTypeExtensions::GetConfig(BuildingType type, int level) {
    return Configs::Instance().GetBuildingConfig(type, level);
}

std::shared_ptr<const ChestConfig> Enums::ChestTypeExtensions::GetConfig(ChestType chestType, int playerLevel) {
    return Configs::Instance().GetChest(chestType, playerLevel);
}

std::optional<std::string_view> ResourceTypeExtensions::ResourceName(ResourceType type) {
    switch (type) {
        case ResourceType::Logs: return Logs;
        case ResourceType::Treasures: return Treasures;
        case ResourceType::Boards: return Boards;
        case ResourceType::Coins: return Coins;
        case ResourceType::Gems: return Gems;
    }
    // Reached only by a value that matches no case, such as an integer cast to the enumeration;
    // the number is logged because there is no name to print.
    engine::Debug::LogError("[ResourceTypeExtensions] Resource type: {0} = null", static_cast<int>(type));
    return std::nullopt;
}

bool ResourceTypeExtensions::EnoughResource(ResourceType type, int amount) {
    // Tested before the profile is fetched, so a bad type is reported as such and EnumName below
    // gets a defined value.
    if (!EnumIsDefined(type)) {
        engine::Debug::LogError("[ResourceTypeExtensions] Resource type: {0} = null", static_cast<int>(type));
        return false;
    }
    auto profile = PlayerData::Registered();
    if (!profile) {
        engine::Debug::LogError("[ResourceTypeExtensions] No player profile to test {0} against", EnumName(type));
        return false;
    }
    // An exact match is enough: a stock of 50 covers an amount of 50 but not 51.
    return profile->Resource(type)->Value() >= amount;
}

WeaponType WeaponTypes::GetWeaponType(UnitType type) {
    switch (type) {
        case UnitType::Buccaneer:
        case UnitType::Thrower: return WeaponType::Rifle;
        case UnitType::FrostyShooter: return WeaponType::Bow;
        // Types not listed above, titans included, fall back to the sword, so a new ranged unit
        // needs its own case.
        default: return WeaponType::Sword;
    }
}
