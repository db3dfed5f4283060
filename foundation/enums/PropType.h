/*
 * Numbers the decorations and pairs each with its text, so the EnumText helpers can convert both
 * ways.
 */
#pragma once
// Decorations that can stand on a village or mission grid.
#include "foundation/enums/EnumText.h"

enum class PropType : int {
    Altar = 0,
    Barricade1 = 1,
    Barricade2 = 2,
    BarricadePike = 3,
    Hovel = 4,
    Log = 5,
    ShipFront = 6,
    ShipSide = 7,
    StoneBig = 8,
    StoneMid = 9,
    StoneSmall = 10,
    Stump = 11,
    THBroken = 12,
    TowerBig = 13,
    TowerSmall = 14,
    TreasureBroken = 15,
    Troll = 16,
    // Variants follow Troll instead of their base kinds, so value order does not group them.
    Barricade1v2 = 17,
    Barricade1v3 = 18,
    Barricade2v2 = 19,
    Barricade2v3 = 20,
    BarricadePikev2 = 21,
};

template <>
struct EnumNames<PropType> {
    // Order must match the values, as EnumName indexes by value: Troll reads names[16]. A missing
    // string would still compile and leave an empty last name.
    static constexpr std::array<std::string_view, 22> names{
        "Altar", "Barricade1", "Barricade2", "BarricadePike", "Hovel", "Log", "ShipFront",
        "ShipSide", "StoneBig", "StoneMid", "StoneSmall", "Stump", "THBroken", "TowerBig",
        "TowerSmall", "TreasureBroken", "Troll", "Barricade1v2", "Barricade1v3", "Barricade2v2",
        "Barricade2v3", "BarricadePikev2"
    };
};
