#pragma once
// Cards paid outside a purchase (level rewards, chapter chests): into the scene's card list when
// there is one, else straight into the saved store.
#include "engine/core/Object.h"
#include "foundation/enums/UnitType.h"

class CardCollectionController;

namespace CampaignRewards {

void AddCards(const engine::Ref<CardCollectionController>& collection, UnitType type, int count);

}  // namespace CampaignRewards
