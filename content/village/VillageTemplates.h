#pragma once
// The template objects of the village interface: shop and store cards, statistic and
// requirement rows, progress bars, collect markers with their bursts, and the flying money.
#include "engine/scene/Template.h"
#include "foundation/enums/ResourceType.h"

namespace content::village {

inline constexpr const char* ShopCardRule = "shop.card.{0}";

engine::Template UIBuildingCardTemplate();
engine::Template StoreCardTemplate();
engine::Template ParameterRowTemplate();
engine::Template RequirementTemplate();
engine::Template ProgressBarTemplate();
engine::Template MarkerTemplate();
engine::Template CollectBurst(ResourceType resourceType);
engine::Template MoneySprite(ResourceType resourceType);

}  // namespace content::village
