/*
 * Writes the current and full stamina of one titan into a text label. Each time the component is
 * enabled, Fill goes from the selected village member to its temple, from the temple to an index
 * in the titan storage, and from the titan's type and level to its config record. Where a step
 * finds nothing, the label shows NoTitan instead.
 */
#include "village/ui/TempleMenu.h"

#include "engine/ui/Text.h"
#include "foundation/config/Configs.h"
#include "foundation/config/TitanConfig.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/helpers/NumberFormat.h"
#include "village/Temple.h"
#include "village/ui/UIVillageManager.h"

void TempleMenu::Fill() {
    if (!staminaText) return;
    std::shared_ptr<Temple> temple;
    if (UI::UIVillage::UIVillageManager::InstanceExists())
        temple = std::dynamic_pointer_cast<Temple>(UI::UIVillage::UIVillageManager::Instance().LastSelectedMember());
    // An assigned storage wins over the singleton; with neither, the null pointer is caught below.
    TitanStorage* storage = _titanStorage ? _titanStorage.Get() : (TitanStorage::InstanceExists() ? &TitanStorage::Instance() : nullptr);
    // -1 stands for "no temple selected" and takes the same way out as an index past the end.
    const int index = temple ? temple->TitanIndex() : -1;
    // The roster may have been set aside: an index it does not hold shows no titan.
    if (!storage || index < 0 || index >= static_cast<int>(storage->Titans().size())) {
        staminaText->SetText(NoTitan);
        return;
    }
    const auto titan = storage->GetTitan(index);
    const TitanConfig record = Configs::Instance().GetTitan(titan->type, titan->level);
    staminaText->SetText("Stamina: " + NumberFormat::Shortest(titan->Stamina()) + "/" + NumberFormat::Shortest(record.stamina));
}
