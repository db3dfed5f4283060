/*
 * Recomputes the working village's power every frame and writes it to the label, handing the
 * calculator type and level pairs for the parts that are switched on.
 */
#include "tools/editor/VillageEditorArmyPower.h"

#include "engine/ui/Text.h"
#include "village/PowerCalculator.h"
#include "village/Village.h"

namespace VillageEditor {

int VillageEditorArmyPower::Power() const {
    if (!Village) return 0;
    PowerCalculator::UnitPairs squads;
    if (_includeSquads)
        for (const auto& squad : Village->SquadsData()) squads.emplace_back(squad->UnitType(), squad->Level());
    // A part that is switched off stays an empty list.
    PowerCalculator::BuildingPairs buildings;
    if (_includeBuildings) buildings = Village->BuildingsAndLevels();
    return PowerCalculator::GetIslandPower(squads, buildings);
}

void VillageEditorArmyPower::Update() {
    if (Village && textMesh) textMesh->SetText(std::to_string(Power()));
}

}  // namespace VillageEditor
