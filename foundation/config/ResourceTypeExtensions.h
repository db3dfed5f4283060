#pragma once
// Helpers on ResourceType: the display and key names of the currencies, and the stock test.
#include <optional>
#include <string_view>

#include "foundation/enums/ResourceType.h"

class ResourceTypeExtensions {
public:
    static constexpr std::string_view Logs = "Logs";
    static constexpr std::string_view Treasures = "Treasures";
    static constexpr std::string_view Boards = "Boards";
    static constexpr std::string_view Coins = "Coins";
    static constexpr std::string_view Gems = "Gems";

    // A value outside the enumeration logs an error and gives nothing.
    static std::optional<std::string_view> ResourceName(ResourceType type);
    // Whether the player's stock of the currency is at least `amount`. A value outside the
    // enumeration logs an error and answers false; so does a missing profile.
    static bool EnoughResource(ResourceType type, int amount);
};
