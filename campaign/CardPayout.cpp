#include "campaign/CardPayout.h"

#include "army/CardCollectionController.h"

namespace CampaignRewards {

void AddCards(const engine::Ref<CardCollectionController>& collection, UnitType type, int count) {
    if (CardCollectionController* list = collection.Get()) {
        list->AddCard(type, count);
        return;
    }
    auto* cards = CardCollectionController::UnitsCards();
    if (!cards || count <= 0) return;
    cards->Value()[type] += count;
    cards->Save();
}

}  // namespace CampaignRewards
