/*
 * Maps the model's conversion to the money it yields and leaves counting and payout to
 * VillageResourceProcessor, so no amount is kept here.
 */
#include "village/BuildingProcessing.h"

#include "foundation/assets/Scriptables.h"
#include "village/VillageResourceProcessor.h"

ResourceType BuildingProcessing::Product() const {
    return typeProcessing == TypeProcessing::ToCoins ? ResourceType::Coins : ResourceType::Boards;
}

int BuildingProcessing::WaitingCount() const {
    auto processor = Scriptables::GetScriptable<VillageResourceProcessor>();
    // Without a processor, nothing counts as waiting.
    return processor ? processor->GetCount(Product()) : 0;
}

void BuildingProcessing::CollectResource() {
    if (auto processor = Scriptables::GetScriptable<VillageResourceProcessor>()) processor->CollectResource(Product());
}
