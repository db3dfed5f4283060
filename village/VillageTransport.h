#pragma once
// Squads standing at the transport places of the village: the unit models of each filled place.
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/army/UnitAndLevel.h"

class VillageTransport : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> places;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> passangers;

    int PlacesCount() const { return static_cast<int>(places.size()); }
    // Every place the table names gets its squad's unit models, in formation when more than one.
    void AddUnits(const std::map<int, UnitAndLevel>& squads);
    void ClearSquads();
};
