#pragma once
// Cards paid outside a purchase (level rewards, chapter chests): written to the saved store in
// one save, then shown by the scene's card list when there is one.
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/enums/UnitType.h"

class CardCollectionController;

namespace CampaignRewards {

void AddCards(const engine::Ref<CardCollectionController>& collection, const std::vector<std::pair<UnitType, int>>& cards);

}  // namespace CampaignRewards
