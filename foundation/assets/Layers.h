/*
 * Each layer is declared once through a macro that derives its text, number and mask, so the three
 * cannot drift apart.
 */
#pragma once
// The scene setup's layer names, numbers and masks (mask = 1 << number).
class Layers {
public:
// For Water with 4 this yields the text Water, WaterNumber = 4 and WaterMask = 1 << 4 = 16. Masks
// join with |, so GroundMask | UnitsMask is 256 + 512 = 768. N must not exceed 30 if the mask is
// to stay a positive int.
#define ATOLL_LAYER(Id, Name, N)                         \
    static constexpr const char* Id = Name;                   \
    static constexpr int Id##Number = N;                 \
    static constexpr int Id##Mask = 1 << N;
    // Numbers need not be consecutive: 3 and 7 have no entry. The identifier may differ from the
    // text, as in IgnoreRaycast.
    ATOLL_LAYER(Default, "Default", 0)
    ATOLL_LAYER(TransparentFX, "TransparentFX", 1)
    ATOLL_LAYER(IgnoreRaycast, "Ignore Raycast", 2)
    ATOLL_LAYER(Water, "Water", 4)
    ATOLL_LAYER(UI, "UI", 5)
    ATOLL_LAYER(OnTopDraw, "OnTopDraw", 6)
    ATOLL_LAYER(Ground, "Ground", 8)
    ATOLL_LAYER(Units, "Units", 9)
    ATOLL_LAYER(EnemyUnits, "EnemyUnits", 10)
    ATOLL_LAYER(Obstacle, "Obstacle", 11)
    ATOLL_LAYER(Building, "Building", 12)
    ATOLL_LAYER(AIFindEnemy, "AIFindEnemy", 13)
    ATOLL_LAYER(AIFindPlayer, "AIFindPlayer", 14)
    ATOLL_LAYER(Sight, "Sight", 15)
    ATOLL_LAYER(Transport, "Transport", 16)
    ATOLL_LAYER(Village, "Village", 17)
    ATOLL_LAYER(VillageBuildings, "VillageBuildings", 18)
    ATOLL_LAYER(Wall, "Wall", 19)
    ATOLL_LAYER(ShipDeckGun, "ShipDeckGun", 20)
    ATOLL_LAYER(LandingZone, "LandingZone", 21)
    ATOLL_LAYER(SecondaryLandingZone, "SecondaryLandingZone", 22)
    ATOLL_LAYER(CharacterParts, "CharacterParts", 23)
    // Seen only by the squad portrait camera and by the card screen's shelves camera.
    ATOLL_LAYER(Portraits, "Portraits", 24)
    ATOLL_LAYER(Shelves, "Shelves", 25)
#undef ATOLL_LAYER
};
