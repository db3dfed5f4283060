#pragma once
// The layer names of the project set-up; unnamed layers are empty.
#include <array>
#include <string_view>

namespace engine {

inline constexpr std::array<std::string_view, 32> kProjectLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "OnTopDraw", "",
    "Ground", "Units", "EnemyUnits", "Obstacle", "Building", "AIFindEnemy", "AIFindPlayer", "Sight",
    "Transport", "Village", "VillageBuildings", "Wall", "ShipDeckGun", "LandingZone", "SecondaryLandingZone",
    "CharacterParts", "Portraits", "Shelves", "", "", "", "", "", "",
};

}  // namespace engine
