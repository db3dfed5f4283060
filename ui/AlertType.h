#pragma once
// The badges of the home scene; the value is also the badge's place in the Alerts array.
#include "foundation/enums/EnumText.h"

enum class AlertType : int {
    HeaderNewLevel = 0,
    ShopNewOffer = 1,
    CardsGeneral = 2,
    VillageGeneral = 3,
    NewUnitCard = 4,
    NewGun = 5,
    VillageShopNewBuilding = 6,
    VillageStorage = 7,
};

template <>
struct EnumNames<AlertType> {
    static constexpr std::array<std::string_view, 8> names{"HeaderNewLevel", "ShopNewOffer", "CardsGeneral", "VillageGeneral",
                                                           "NewUnitCard",    "NewGun",       "VillageShopNewBuilding",
                                                           "VillageStorage"};
};
