/*
 * Adds the valid entries to the saved card store, then tells the card list how many cards came in.
 */
#include "campaign/CardPayout.h"

#include "army/CardCollectionController.h"
#include "engine/core/Log.h"

namespace CampaignRewards {

void AddCards(const engine::Ref<CardCollectionController>& collection, const std::vector<std::pair<UnitType, int>>& cards) {
    auto* store = CardCollectionController::UnitsCards();
    if (!store) return;
    int added = 0;
    for (const auto& [type, count] : cards) {
        // A bad entry is logged and skipped while the others are still paid: counts 3, 0 and 2 add
        // 5.
        if (count <= 0 || !EnumIsDefined(type)) {
            engine::Debug::LogError("[CampaignRewards] Refused to add {0} cards of {1}", count, std::string(EnumName(type)));
            continue;
        }
        store->Value()[type] += count;
        added += count;
    }
    // Nothing accepted means no save and no event.
    if (added == 0) return;
    store->Save();
    if (CardCollectionController* list = collection.Get()) {
        list->OnCardAdded.Invoke(added);
        list->UpdateStoreCards();
    }
}

}  // namespace CampaignRewards
