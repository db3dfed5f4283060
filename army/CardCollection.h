#pragma once
// An older card-count store and its card widgets, beside the card store the game uses: a save
// file of card counts under a key of its own, a card label and an upgrader that holds cards.
// Nothing in the game creates or calls them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/EventInterfaces.h"
#include "foundation/enums/UnitType.h"
#include "foundation/save/BsonObject.h"
#include "foundation/save/OrderedMap.h"
#include "foundation/save/SharedEnumTraits.h"

namespace engine {
class Text;
}

class CardCollection {
public:
    using Counts = Utility::OrderedMap<UnitType, int>;

    explicit CardCollection(std::string key) : allUnits(std::move(key), Counts{}) {}

    void AddUnit(UnitType type) { AddUnit(type, 1); }
    void AddUnit(UnitType type, int count) { allUnits.Value()[type] += count; }
    bool CanRemoveUnit(UnitType type, int count);
    // Nothing is saved.
    bool RemoveUnit(UnitType type, int count);
    std::vector<UnitType> GetUnlockedUnits();
    int UnitTypesCount() { return static_cast<int>(allUnits.Value().size()); }
    int CardsCount();
    void Save() { allUnits.Save(); }

    SmartValues::BsonObject<Counts> allUnits;
};

class Upgrader;

class Card : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> countText;
    UnitType unitType{};
    engine::Ref<Upgrader> upgrader;
    int level = 0;
    int count = 0;

    void SetText(int level, int count, UnitType unitType, Upgrader* upgrader);
    void OnPointerClick(engine::PointerEventData&) override {}
};

class Upgrader : public engine::Component {
public:
    engine::Template cardTemplate;
    std::vector<engine::Ref<Card>> cards;
    std::shared_ptr<CardCollection> collection;
};
