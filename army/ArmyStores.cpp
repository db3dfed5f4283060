#include "army/ArmyStores.h"

#include "army/CardCollectionController.h"
#include "army/ShipStorage.h"
#include "army/UnitCollectionController.h"

void ArmyStores::Create() {
    UnitCollectionController::CreateStore();
    ShipStorage::CreateStore();
    CardCollectionController::LoadCards();
    // The barracks first: a repair of the shelves may move squads into it.
    UnitCollectionController::UnitCollection().Value();
    ShipStorage::Ships().Value();
}
