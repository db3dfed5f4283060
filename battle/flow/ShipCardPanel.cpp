/*
 * Builds the cards from the saved ships and titans, tracks which one is selected and launches its
 * transport when it is dropped. Card events lead in through OnCardSelected and SpawnSelected; a
 * deck shot leads in through DropFiredCards. Each entry pairs a card with its gun's shelve number,
 * which keeps panel and decks in step: placing a card removes the gun, and firing the gun removes
 * the card. Both ways end in RemoveCard, which also picks the next selection.
 */
#include "battle/flow/ShipCardPanel.h"

#include <algorithm>

#include "army/ShipStorage.h"
#include "army/Transport.h"
#include "battle/flow/Decks.h"
#include "battle/flow/ShipCardList.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/geometry/PlaneRay.h"

namespace tw = engine::tween;

SmartValues::CleanAction<>& ShipCardPanel::OnAnyCardPlaced() {
    static SmartValues::CleanAction<> event;
    return event;
}

engine::Vector3 ShipCardPanel::DropPoint(const engine::Vector3& ground) {
    const engine::Vector3 flat(ground.x, 0.0f, ground.z);
    // Distance is measured on the ground plane from the origin. (18, 0, 24) is exactly 30 away and
    // is kept; (3, 0, 4) is 5 away, has direction (0.6, 0, 0.8) and becomes (36, 0, 48).
    if (flat.magnitude() >= nearIsland) return ground;
    // A vector this short has no usable direction to normalise, so a fixed one is taken.
    if (flat.sqrMagnitude() < 1e-8f) return engine::Vector3(0.0f, 0.0f, -seaDistance);
    return flat.normalized() * seaDistance;
}

std::vector<Quenth::ShipCard*> ShipCardPanel::Cards() const {
    std::vector<Quenth::ShipCard*> cards;
    for (const Entry& entry : _shipCards)
        if (entry.card) cards.push_back(entry.card.Get());
    return cards;
}

// The returned pointer points into _shipCards and is good only until that list changes.
const ShipCardPanel::Entry* ShipCardPanel::EntryOf(const Quenth::ShipCard& card) const {
    for (const Entry& entry : _shipCards)
        if (entry.card.Get() == &card) return &entry;
    return nullptr;
}

void ShipCardPanel::Awake() {
    DeploymentSources::Add(BQInterfaces::Handle<IDeploymentSource>(static_cast<IDeploymentSource*>(this)));
}

void ShipCardPanel::Start() {
    const auto ships = ShipStorage::Ships().Value();
    int shelve = 0;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        // Ships without squads get no card and use up no shelve number, while the index still
        // counts them. If the second of three ships is empty, the cards get shelves 0 and 1 but
        // indexes 0 and 2, shown as 1 and 3.
        if (!ships[i] || ships[i]->SquadsCount() == 0) continue;
        CreateCard(ships[i], static_cast<int>(i), shelve++);
    }
    TitanStorage& storage = TitanStorage::Instance();
    const auto titans = storage.Titans();
    for (std::size_t i = 0; i < titans.size(); ++i) {
        engine::Debug::Log("Titan stamina: {0}", titans[i]->Stamina());
        // Only a negative stamina leaves a titan out.
        if (titans[i]->Stamina() < 0.0f) continue;
        // The titan is wrapped in a one-squad ship of its own so it can use the same card and
        // launch path. Its index continues after the ships, and shelve -1 marks it as a titan.
        auto ship = std::make_shared<Ship>(1);
        ship->SetUnit(UnitAndLevel(titans[i]->type, 0), 0);
        CreateCard(ship, static_cast<int>(i + ships.size()), -1);
    }
    storage.Save();
    const auto cards = Cards();
    if (!cards.empty()) SetSelectedCard(cards.front());

    // A ship fired from its deck gun has gone ashore: its card goes.
    const engine::Ref<ShipCardPanel> self(this);
    Decks::OnAnyGunShot().Add([self] {
        if (self) self->DropFiredCards();
    });
}

Quenth::ShipCard* ShipCardPanel::CreateCard(std::shared_ptr<Ship> ship, int index, int shelve) {
    if (!cardTemplate) return nullptr;
    engine::GameObject& object = engine::Instantiate(cardTemplate, cardsParent.Get());
    auto* card = object.GetComponent<Quenth::ShipCard>();
    if (!card) {
        engine::Debug::LogError("[ShipCardPanel] The card template has no ShipCard");
        engine::Destroy(object);
        return nullptr;
    }
    object.SetName(object.name() + std::to_string(_shipCards.size()));
    card->SetShip(std::move(ship));
    card->SetIndex(index);
    // The entry must be stored before the card can be used: Cards, EntryOf and the selection all
    // work from this list.
    _shipCards.push_back({engine::Ref<Quenth::ShipCard>(card), shelve});
    card->OnPlaced.Add(*this, [this](engine::PointerEventData& data) { SpawnSelected(data); });
    card->OnSelected.Add(*this, [this](Quenth::ShipCard& selected) { OnCardSelected(selected); });
    ShipCardList::Instance().AddCardToList(*card);
    return card;
}

void ShipCardPanel::SetSelectedCard(Quenth::ShipCard* card) {
    _selectedCard = card;
    for (Quenth::ShipCard* each : Cards()) {
        // A scaling still under way is stopped first, so quick changes of selection do not leave
        // two tweens pulling at one card. With a null card all cards return to normal size.
        tw::KillAll(each->transform());
        const float scale = each == card ? selectedScale : 1.0f;
        tw::Scale(each->transform(), engine::Vector3(scale, scale, scale), scaleSeconds).SetEase(tw::Ease::InOutQuad);
    }
}

void ShipCardPanel::OnCardSelected(Quenth::ShipCard& card) {
    SetSelectedCard(&card);
    for (Quenth::ShipCard* each : Cards())
        if (each == &card) each->ActivatePopup();
        else each->ClosePopup();
}

void ShipCardPanel::SpawnSelected(engine::PointerEventData& data) {
    if (!_selectedCard) return;
    engine::Vector3 ground;
    if (!PlaneRay::Cast(data, ground)) return;
    SpawnSelectedAt(ground);
}

Transport* ShipCardPanel::SpawnSelectedAt(engine::Vector3 point) {
    Quenth::ShipCard* card = _selectedCard.Get();
    if (!card || !card->Ship()) return nullptr;
    // The ship is launched before anything is told, so a ship that cannot sail keeps its card.
    Transport* transport = card->Ship()->SpawnTransport(DropPoint(point));
    if (!transport) {
        // The card was dragged off its slot, so a failed launch lays the panel out again to bring
        // it back.
        if (engine::RectTransform* parent = card->Parent()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
        return nullptr;
    }
    OnAnyCardPlaced().InvokeGuarded();
    // The entry is needed to find the gun, so this comes before RemoveCard erases it. A titan's -1
    // is no gun number; its gun is number 0 of the giant deck.
    if (const Entry* entry = EntryOf(*card); entry && decks) {
        if (entry->shelve >= 0) {
            if (Deck* deck = decks->UnitsDeck()) deck->RemoveGun(entry->shelve);
        } else if (Deck* deck = decks->giantDeck.Get()) {
            deck->RemoveGun(0);
        }
    }
    RemoveCard(*card);
    return transport;
}

void ShipCardPanel::RemoveCard(Quenth::ShipCard& card) {
    // The entry goes before the object is destroyed, so Cards below cannot return this card and
    // select it again. Entries whose card is already gone are swept out too. The caller must not
    // use the card afterwards.
    std::erase_if(_shipCards, [&card](const Entry& entry) { return !entry.card || entry.card.Get() == &card; });
    ShipCardList::Instance().RemoveCardFromList(card);
    engine::Destroy(card.gameObject());
    const auto cards = Cards();
    SetSelectedCard(cards.empty() ? nullptr : cards.front());
}

void ShipCardPanel::DropFiredCards() {
    if (!decks) return;
    // Cards are collected first and removed after the loop, because RemoveCard changes the list
    // being walked.
    std::vector<Quenth::ShipCard*> fired;
    for (const Entry& entry : _shipCards) {
        if (!entry.card) continue;
        Deck* deck = entry.shelve >= 0 ? decks->UnitsDeck() : decks->giantDeck.Get();
        if (!deck) continue;
        const int shelve = entry.shelve >= 0 ? entry.shelve : 0;
        const auto guns = deck->Guns();
        // A card stays while its deck still has a gun with the same shelve number. If guns 0 and 2
        // are left, the card with shelve 1 goes.
        const bool loaded = std::any_of(guns.begin(), guns.end(), [shelve](const DeckGun* g) { return g->shelve == shelve; });
        if (!loaded) fired.push_back(entry.card.Get());
    }
    for (Quenth::ShipCard* card : fired) RemoveCard(*card);
}
