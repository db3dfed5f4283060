#pragma once
// The battle ship templates by ship level: the transport a ship card launches and the size of
// its deck. Editor data, registered with the other data assets.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Template.h"
#include "foundation/assets/DataAsset.h"

class BattleShips : public DataAsset {
public:
    struct ShipData {
        int level = 0;
        engine::Template transport;  // carries a Transport on its root
        engine::Vector2 dimensions;
    };

    BattleShips() = default;
    explicit BattleShips(std::vector<ShipData> ships) : _ships(std::move(ships)) {}

    const std::vector<ShipData>& Ships() const { return _ships; }
    // The first entry of that level; none, with an error, when there is none.
    const ShipData* GetShipData(int level) const;

private:
    std::vector<ShipData> _ships;
};
