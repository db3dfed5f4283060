#pragma once
// The island power label of the player's village and the shelves power label: the power as a
// whole number, how many squads strike with the dominant element, and that element's picture.
// Each refreshes when enabled and after every change of what it shows, until disabled.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/UnitElement.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class IShipShelves;

// The three widgets both labels fill.
class PowerLabel : public engine::Component {
public:
    engine::Ref<engine::Text> _powerText;
    engine::Ref<engine::Text> _count;
    engine::Ref<engine::Image> _elementImage;

protected:
    void Show(int power, UnitElement element, int strikingSquads);
};

class VillageArmyPowerCalculator : public PowerLabel {
public:
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription changes_;
};

class ShipArmyPowerCalculator : public PowerLabel {
public:
    // A component implementing IShipShelves (the ship store).
    engine::Ref<engine::Component> _shipStorage;

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    IShipShelves* Shelves() const;
    engine::Subscription saves_;
};
