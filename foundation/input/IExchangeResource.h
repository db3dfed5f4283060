#pragma once
// The "not enough resources" dialog as the paying screens see it: the dialog lives in the shop,
// above the village menus and the army screens that open it.
#include <functional>
#include <optional>
#include <string>

#include "foundation/enums/ResourceType.h"

class IExchangeResource {
public:
    virtual ~IExchangeResource() = default;
    // Offers `count` of the resource for Gems; `action` runs after paying (never from the shop
    // route). The call itself charges nothing.
    virtual void SetDescription(ResourceType resourceType, int count, std::function<void()> action,
                                std::optional<std::string> description) = 0;
};
