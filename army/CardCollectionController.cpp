/*
 * Keeps the saved card counts and shows them as a list of draggable widgets. The counts are
 * reached through UnitsCards, which loads and repairs them on first use; AddCard and RemoveCard
 * save and then call UpdateStoreCards. A drag starts in BeginDragCard, which marks a card as held
 * without touching the store, and ends in SetUnit on a drop or PutBack on a cancel. A drop takes
 * the card from the store after SetCardToShip has filled the slot.
 */
#include "army/CardCollectionController.h"

#include <algorithm>
#include <string>

#include "analytics/Analytic.h"
#include "analytics/events/UnitsEvents.h"
#include "army/ArmyRules.h"
#include "army/ArmyStore.h"
#include "army/ShipInfo.h"
#include "army/ShipStorage.h"
#include "army/SquadCardDraggable.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/TemplateContainer.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"
#include "foundation/tutorial/TutorialExecutor.h"

namespace {

// Keeps entries with a defined type and a count above 0, the same rule AddCard and RemoveCard
// hold. Each dropped entry adds a log line, and the map is replaced when the log has lines. For
// example, Pirate 3 and Buccaneer 0 become Pirate 3 alone, with one line.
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
    // The test makes the load and repair run on the first access, not over counts already in
    // memory.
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
    // Saved before the event and the refresh, so a listener that reads the store finds the new
    // count already filed.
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
    // A type at 0 leaves the map because CardsCount counts entries: taking 3 of 3 removes the
    // entry, taking 2 of 3 leaves 1.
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
    // Gives the card back when the caller had already taken it; otherwise the store still holds it
    // and there is nothing to return.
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
    // Ship, slot, type and profile are checked before the first change, so a refusal here leaves
    // the squad on the slot as it was.
    if (!target || !target->IsSlot(slot) || !EnumIsDefined(unitType) || !Usable()) return refuse();
    if (!cardTaken && GetCount(unitType) < 1) return false;
    // Read before SetUnit overwrites the slot, since the refund depends on the old squad's level.
    const auto displaced = target->GetUnit(slot);
    // Receiving files first: the displaced squad's cards, then the shelf, then the card taken.
    if (displaced) AddCard(displaced->unitType, ArmyRules::DismantleRefund(displaced->level));
    if (auto holder = storage->FindShip(ship)) holder->SetUnit(UnitAndLevel(unitType, 0), slot);
    storage->Save();
    // Comes after the shelf is saved: a stop between the two saves leaves the card in both places
    // rather than in neither.
    if (!cardTaken) RemoveCard(unitType, 1);
    AudioManager::Play(EventNames::Drop_Card);
    Analytics::Analytic::FireEvent(Analytics::Events::Units::UnitsCreatedEvent(unitType));
    return true;
}

void CardCollectionController::OnEnable() {
    UpdateStoreCards();
    if (TutorialExecutor::InstanceExists()) TutorialExecutor::Instance().CardCollectionController = this;
}

void CardCollectionController::OnDisable() { PutBack(); }

void CardCollectionController::UpdateStoreCards() {
    auto* store = UnitsCards();
    engine::GameObject* anchor = _cardAnchor.Get();
    if (!store || !anchor) return;
    std::vector<std::pair<UnitType, int>> shown;
    for (const auto& [type, count] : store->Value()) {
        // The held card is subtracted for display only: 3 cards with one in hand show 2, and a
        // single card in hand leaves its type without a widget.
        const int left = count - (held_ == type ? 1 : 0);
        if (left > 0) shown.emplace_back(type, left);
    }
    // References to destroyed widgets go first, because the fill loop and SortCards below use each
    // entry without a test.
    std::erase_if(cards, [](const engine::Ref<SquadCardDraggable>& card) { return !card; });
    while (cards.size() < shown.size()) {
        const auto templates = Scriptables::GetScriptable<TemplateContainer>();
        if (!templates) return;
        engine::GameObject& made = engine::Instantiate(templates->SquadCardDraggable(), &anchor->transform());
        auto* card = made.GetComponent<SquadCardDraggable>();
        if (!card) {
            engine::Debug::LogError("[CardCollectionController] The card template has no SquadCardDraggable");
            engine::DestroyImmediate(made);
            return;
        }
        card->ShowLevel(false);
        if (auto* filler = card->IdFiller.Get()) filler->_rule = cardRule;
        card->OnDragCardBegin.Add(*this, [this](SquadCardDraggable& dragged) { BeginDragCard(dragged); });
        card->OnTryDrop.Add(*this, [this](const UnitAndLevel& dropped) { SetUnit(dropped); });
        card->OnTappedUnit.Add(*this, [this](const UnitAndLevel& tapped) { InfoUnit(tapped); });
        card->OnDragCancelled.Add(*this, [this](SquadCardDraggable&) { PutBack(); });
        cards.emplace_back(card);
    }
    while (cards.size() > shown.size()) {
        if (SquadCardDraggable* last = cards.back().Get()) {
            // Turned off first, so the widget is out of sight whenever Destroy takes effect.
            last->gameObject().SetActive(false);
            engine::Destroy(last->gameObject());
        }
        cards.pop_back();
    }
    // Widgets are reused by position, not by type: the i-th widget takes the i-th shown type, so
    // one that showed Pirate may now show another unit. Type, count and highlight id are therefore
    // all set again on each refresh.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SquadCardDraggable& card = *cards[i];
        card.SetUnitType(shown[i].first);
        card.SetCount(shown[i].second);
        if (auto* filler = card.IdFiller.Get()) filler->SetId(shown[i].first);
    }
    SortCards();
}

void CardCollectionController::SortCards() {
    std::stable_sort(cards.begin(), cards.end(), [](const engine::Ref<SquadCardDraggable>& a, const engine::Ref<SquadCardDraggable>& b) {
        return a->UnitType() < b->UnitType();
    });
    // The sibling index follows the sorted list, so the order under the anchor matches the order
    // in cards.
    for (std::size_t i = 0; i < cards.size(); ++i) cards[i]->transform().SetSiblingIndex(static_cast<int>(i));
}

void CardCollectionController::BeginDragCard(SquadCardDraggable& card) {
    // A second finger's drag keeps the first card in hand; this one goes back first.
    if (held_) PutBack();
    // The dragged widget must leave the list before UpdateStoreCards runs, or the refresh could
    // give it another type or destroy it under the finger.
    std::erase_if(cards, [&card](const engine::Ref<SquadCardDraggable>& c) { return c.Get() == &card; });
    held_ = card.UnitType();
    heldWidget_ = &card;
    card.ShowCount(false);
    UpdateStoreCards();
}

void CardCollectionController::SetUnit(const UnitAndLevel& unitAndLevel) {
    // Ignores a drop when nothing is held or when it names another unit than the held one.
    if (!held_ || *held_ != unitAndLevel.unitType) return;
    // The hold ends before the store changes, so the refresh inside RemoveCard shows real counts.
    // With held_ still set, 3 cards less the placed one would show as 1 instead of 2.
    DropHeld();
    ShipInfo* shelves = _shipInfo.Get();
    const auto touch = TouchPoint();
    if (mode == CollectionMode::ArmyMenu && shelves && touch && shelves->ContainsScreenPoint(*touch)) {
        if (const auto target = shelves->GetArmyAndIndex()) {
            if (SetCardToShip(unitAndLevel.unitType, target->shipIndex, target->slot)) shelves->UpdateShips();
            return;
        }
    }
    UpdateStoreCards();
}

void CardCollectionController::DropHeld() {
    SquadCardDraggable* widget = heldWidget_.Get();
    // Cleared before the widget is turned off: should that raise a cancel, PutBack finds nothing
    // held and returns.
    held_.reset();
    heldWidget_.Reset();
    if (!widget) return;
    widget->gameObject().SetActive(false);
    engine::Destroy(widget->gameObject());
}

void CardCollectionController::PutBack() {
    if (!held_) return;
    DropHeld();
    UpdateStoreCards();
}

void CardCollectionController::InfoUnit(const UnitAndLevel& /*unitAndLevel*/) {
    if (isBlockClick) return;
}

std::optional<engine::Vector2> CardCollectionController::TouchPoint() { return ShipInfo::TouchPoint(); }
