/*
 * Collects from one building and reports what the player really gained. The converter does the
 * paying; this code compares the balance before and after it, and uses the difference for both the
 * answer and the sprites.
 */
#include "village/ResourceCollection.h"

#include "engine/math/Vector3.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/profile/PlayerData.h"
#include "village/Building.h"
#include "village/ResourcesCollectionEffect.h"
#include "village/VillageResourceProcessor.h"

namespace {

// The money a producer pays into; none for the other types.
bool ProductOf(BuildingType type, ResourceType& product) {
    // The product is written only when the answer is true; otherwise the caller's value stays as
    // it was.
    if (type == BuildingType::Treasury) product = ResourceType::Coins;
    else if (type == BuildingType::Workshop) product = ResourceType::Boards;
    else return false;
    return true;
}

}  // namespace

int ResourceCollection::Collect(const Building& building, const engine::Vector2& screenPoint) {
    ResourceType product{};
    auto profile = PlayerData::Registered();
    if (!ProductOf(building.BuildingType(), product) || !profile || !Scriptables::Has<VillageResourceProcessor>()) return 0;
    SmartValues::SavedIntValue* money = profile->Resource(product);
    // A balance going from 480 to 500 gives 20. When the profile has no value for this money both
    // readings are 0, so the converter still runs but 0 is answered and no sprites fly.
    const int before = money ? money->Value() : 0;
    Scriptables::GetScriptable<VillageResourceProcessor>()->CollectResource(building);
    const int paid = money ? money->Value() - before : 0;
    if (paid > 0 && ResourcesCollectionEffect::InstanceExists())
        ResourcesCollectionEffect::Instance().CreateEffect(engine::Vector3(screenPoint.x, screenPoint.y, 0.0f), product, paid);
    return paid;
}
