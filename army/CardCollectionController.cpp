#include "army/CardCollectionController.h"

#include <algorithm>
#include <string>

#include "analytics/Analytic.h"
#include "analytics/events/UnitsEvents.h"
#include "army/ArmyRules.h"
#include "army/ArmyStore.h"
#include "army/ShipStorage.h"
#include "engine/core/Log.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"
#include "foundation/tutorial/TutorialExecutor.h"

namespace {

void RepairCards(PlayerData::Cards& cards, ArmyFiles::RepairLog& log) {
    PlayerData::Cards kept;
    for (const auto& [type, count] : cards) {
        if (!EnumIsDefined(type)) {
            log.push_back(std::to_string(count) + " cards of unit " + ArmyRules::UnitName(type) + " name no unit and are dropped");
        } else if (count <= 0) {
            log.push_back("the count " + std::to_string(count) + " of " + std::string(EnumName(type)) + " is dropped");
        } else {
            kept[type] = count;
        }
    }
    if (!log.empty()) cards = std::move(kept);
}

}  // namespace

SmartValues::BsonObject<PlayerData::Cards>* CardCollectionController::UnitsCards() {
    auto profile = PlayerData::Registered();
    if (!profile) {
        engine::Debug::LogError("[CardCollectionController] There is no player profile to hold the cards");
        return nullptr;
    }
    auto& cards = profile->UnitsCards();
    if (!cards.Loaded()) ArmyFiles::LoadRepaired(cards, "CardCollectionController", RepairCards);
    return &cards;
}

void CardCollectionController::LoadCards() { UnitsCards(); }

bool CardCollectionController::Usable() const { return UnitsCards() != nullptr; }

int CardCollectionController::GetCount(UnitType unitType) const {
    auto* cards = UnitsCards();
    if (!cards) return 0;
    const auto& map = cards->Value();
    auto it = map.find(unitType);
    return it == map.end() ? 0 : it->second;
}

int CardCollectionController::CardsCount() const {
    auto* cards = UnitsCards();
    return cards ? static_cast<int>(cards->Value().size()) : 0;
}

void CardCollectionController::AddCard(UnitType unitType, int count) {
    if (count <= 0 || !EnumIsDefined(unitType)) {
        engine::Debug::LogError("[CardCollectionController] Refused to add {0} cards of {1}", count, ArmyRules::UnitName(unitType));
        return;
    }
    auto* cards = UnitsCards();
    if (!cards) return;
    cards->Value()[unitType] += count;
    cards->Save();
    OnCardAdded.Invoke(count);
    UpdateStoreCards();
}

bool CardCollectionController::RemoveCard(UnitType unitType, int count) {
    if (count <= 0) {
        engine::Debug::LogError("[CardCollectionController] Refused to take {0} cards of {1}", count, ArmyRules::UnitName(unitType));
        return false;
    }
    auto* cards = UnitsCards();
    if (!cards) return false;
    auto& map = cards->Value();
    auto it = map.find(unitType);
    if (it == map.end() || it->second < count) return false;
    it->second -= count;
    if (it->second <= 0) map.erase(unitType);
    cards->Save();
    UpdateStoreCards();
    return true;
}

void CardCollectionController::ClearCollection() {
    if (auto* cards = UnitsCards()) cards->Value().clear();
    UpdateStoreCards();
}

bool CardCollectionController::SetCardToShip(UnitType unitType, int ship, int slot, bool cardTaken) {
    const auto refuse = [&] {
        if (cardTaken) AddCard(unitType, 1);
        return false;
    };
    ShipStorage* storage = _shipStorage.Get();
    if (!storage) {
        engine::Debug::LogError("[CardCollectionController] No ship storage is linked; the card stays in the collection");
        return refuse();
    }
    auto target = storage->FindShip(ship);
    if (!target || !target->IsSlot(slot) || !EnumIsDefined(unitType) || !Usable()) return refuse();
    if (!cardTaken && GetCount(unitType) < 1) return false;
    const auto displaced = target->GetUnit(slot);
    // Receiving files first: the displaced squad's cards, then the shelf, then the card taken.
    if (displaced) AddCard(displaced->unitType, ArmyRules::DismantleRefund(displaced->level));
    if (auto holder = storage->FindShip(ship)) holder->SetUnit(UnitAndLevel(unitType, 0), slot);
    storage->Save();
    if (!cardTaken) RemoveCard(unitType, 1);
    AudioManager::Play(EventNames::Drop_Card);
    Analytics::Analytic::FireEvent(Analytics::Events::Units::UnitsCreatedEvent(unitType));
    return true;
}

void CardCollectionController::OnEnable() {
    UpdateStoreCards();
    if (TutorialExecutor::InstanceExists()) TutorialExecutor::Instance().CardCollectionController = this;
}
