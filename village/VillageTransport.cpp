/*
 * Fills the transport places with unit models and removes them again. AddUnits starts by
 * destroying the copies of the previous call, so repeated calls replace the squads and do not pile
 * them up; with no places or no unit models the transport ends up empty.
 */
#include "village/VillageTransport.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/config/IUnitConfig.h"
#include "foundation/helpers/UnitsSquadFormation.h"
#include "village/VillageUnits.h"

void VillageTransport::AddUnits(const std::map<int, UnitAndLevel>& squads) {
    ClearSquads();
    if (places.empty() || !Scriptables::Has<VillageUnits>()) return;
    const auto units = Scriptables::GetScriptable<VillageUnits>();
    for (int k = 0; k < PlacesCount(); ++k) {
        const auto squad = squads.find(k);
        engine::GameObject* place = places[static_cast<std::size_t>(k)].Get();
        // A skipped place leaves no entry in passangers, so its index is not the place index:
        // squads at places 0 and 2 end up in passangers[0] and passangers[1].
        if (squad == squads.end() || !place) continue;
        const auto config = Configs::Instance().GetUnitOrTitan(squad->second.unitType, squad->second.level);
        const auto info = units->GetUnitInfo(squad->second.unitType);
        if (!config || !info || !info->Template()) continue;
        const int count = config->GetCount(squad->second.level);
        std::vector<engine::Ref<engine::GameObject>> copies;
        if (count == 1) {
            copies.emplace_back(engine::Instantiate(info->Template(), &place->transform()));
        } else {
            // The offsets are local to the place, so the formation moves and turns with it.
            for (const engine::Vector3& offset : UnitsSquadFormation::GetFormation(count)) {
                engine::GameObject& copy = engine::Instantiate(info->Template(), &place->transform());
                copy.transform().SetLocalPosition(offset);
                copies.emplace_back(copy);
            }
        }
        passangers.push_back(std::move(copies));
    }
}

void VillageTransport::ClearSquads() {
    for (auto& place : passangers)
        for (auto& copy : place)
            if (copy) engine::Destroy(*copy.Get());
    passangers.clear();
}
