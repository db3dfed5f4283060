#pragma once
// What a chest purchase shows, as the chest button reaches it: the shop's confirm popup, the
// chest drop window and the opening overlay are built with the card screens, above the army
// model, and implement these.
#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/ChestType.h"
#include "foundation/enums/UnitType.h"
#include "foundation/save/OrderedMap.h"

namespace engine {
class Transform;
}

// Cards by unit type, in the order each type was first drawn.
using ChestReward = Utility::OrderedMap<UnitType, int>;

// The shop's confirm popup for a chest; its buy button runs the action, then hides the popup.
class IChestConfirm {
public:
    virtual ~IChestConfirm() = default;
    virtual void SelectChest(Enums::ChestType chestType, std::function<void()> action) = 0;
};

// The window listing a chest's cards.
class IChestDrop {
public:
    virtual ~IChestDrop() = default;
    virtual void InformUserAboutUnits(Enums::ChestType chestType, const ChestReward& units) = 0;
};

// The overlay playing a chest's opening; at the end it hands the reward to `chestDrop` (a
// component implementing IChestDrop) when there is one.
class IChestOpening {
public:
    virtual ~IChestOpening() = default;
    virtual void VisualizeOpening(const ChestReward& openedUnits, Enums::ChestType chestType, engine::Transform& parent,
                                  engine::Ref<engine::Component> chestDrop) = 0;
};
