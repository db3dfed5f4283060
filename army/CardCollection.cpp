/*
 * Counts cards per unit type in a saved map, and fills a card label. Changes stay in memory until
 * Save is called.
 */
#include "army/CardCollection.h"

#include "engine/ui/Text.h"

bool CardCollection::CanRemoveUnit(UnitType type, int count) {
    const auto& units = allUnits.Value();
    auto found = units.find(type);
    return found != units.end() && found->second >= count;
}

bool CardCollection::RemoveUnit(UnitType type, int count) {
    if (!CanRemoveUnit(type, count)) return false;
    auto& units = allUnits.Value();
    units[type] -= count;
    // The emptied entry goes, because GetUnlockedUnits lists each key whatever its count: removing
    // 2 of 2 drops the type, while 1 of 2 keeps it.
    if (units[type] == 0) units.erase(type);
    return true;
}

std::vector<UnitType> CardCollection::GetUnlockedUnits() {
    std::vector<UnitType> types;
    for (const auto& [type, count] : allUnits.Value()) types.push_back(type);
    return types;
}

int CardCollection::CardsCount() {
    int total = 0;
    for (const auto& [type, count] : allUnits.Value()) total += count;
    return total;
}

void Card::SetText(int levelValue, int countValue, UnitType type, Upgrader* owner) {
    level = levelValue;
    count = countValue;
    unitType = type;
    upgrader = owner;
    if (engine::Text* text = levelText.Get()) text->SetText(std::to_string(levelValue));
    if (engine::Text* text = countText.Get()) text->SetText(std::to_string(countValue));
}
