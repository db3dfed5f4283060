/*
 * Two helpers serve all the lookups: one searches rows by an enum key, the other uses a ship level
 * as a direct index. Both return a copy of the sprite and, on a miss, log the given message and
 * return the given fallback. The public methods only choose the list, the fields, the default and
 * the message, so a change to the matching rules belongs in the helpers.
 */
#include "foundation/assets/SpriteList.h"

#include <string_view>

#include "engine/core/Log.h"

namespace {

// Only the first row of the key counts: an empty sprite there is a miss even when a later
// row of the same key has one.
template <class Row, class Key, class... Args>
Sprite FindKeyed(const std::vector<Row>& rows, Key Row::*keyField, Sprite Row::*spriteField, Key key,
                 const Sprite& fallback, std::string_view message, const Args&... args) {
    // The member pointers name the fields to read, which lets one loop serve unrelated row types:
    // for units, row.*keyField is row.unit.
    for (const Row& row : rows) {
        if (row.*keyField != key) continue;
        if (row.*spriteField) return row.*spriteField;
        break;
    }
    // The key fills {0} and extra arguments follow from {1}, so a message's placeholders must
    // match what its caller passes.
    engine::Debug::LogError(message, EnumName(key), args...);
    return fallback;
}

// With four sprites, levels 0 to 3 are found while 4 and -1 get the fallback. The sign is tested
// before the cast, since -1 as std::size_t would become a huge number. Unlike in the keyed search,
// an empty sprite within range is returned as it is, with no error.
Sprite FindByLevel(const std::vector<Sprite>& sprites, int level, const Sprite& fallback, std::string_view message) {
    if (level >= 0 && static_cast<std::size_t>(level) < sprites.size()) return sprites[static_cast<std::size_t>(level)];
    engine::Debug::LogError(message, level);
    return fallback;
}

}  // namespace

Sprite SpriteList::FindUnitSprite(UnitType unitType) const {
    return FindKeyed(data_.spriteList, &PrimaryCard::unit, &PrimaryCard::sprite, unitType, data_.defaultCardSprite,
                     "Sprite from UnitType:{0} Not Found");
}

Sprite SpriteList::FindUnitElementSprite(UnitElement unitElement) const {
    return FindKeyed(data_._spriteElementsList, &PrimaryElement::unitElement, &PrimaryElement::elementSprite, unitElement,
                     data_._defaultSpriteElement, "Sprite from Unit Element:{0} Not Found");
}

Sprite SpriteList::FindUnitAttackRangeSprite(AttackRangeType attackRangeType) const {
    return FindKeyed(data_._attackRangeTypesList, &PrimaryAttackRangeType::attackRangeType, &PrimaryAttackRangeType::sprite,
                     attackRangeType, data_._defaultAttackRangeTypeSprite,
                     "Sprite from Unit Attack Range Type:{0} Not Found");
}

// The level goes only into the error message; the sprite is the same for every level of a type.
Sprite SpriteList::FindBuildingSprite(BuildingType buildingType, int level) const {
    return FindKeyed(data_.buildingSpriteList, &PrimaryBuildingCard::buildingType, &PrimaryBuildingCard::sprite,
                     buildingType, data_.defaultBuildingCardSprite, "Sprite from BuildingType:{0}, Level:{1} Not Found",
                     level);
}

// Uses the same row type as FindBuildingSprite but a list and default of its own, so one building
// can have a different picture here.
Sprite SpriteList::FindRequirementsBuildingSprite(BuildingType buildingType) const {
    return FindKeyed(data_._requirementsbuildingSpriteList, &PrimaryBuildingCard::buildingType,
                     &PrimaryBuildingCard::sprite, buildingType, data_._defaultRequirementsBuildingCardSprite,
                     "Sprite from BuildingType:{0} Not Found");
}

Sprite SpriteList::FindChestSprite(Enums::ChestType chestType) const {
    return FindKeyed(data_._chestSprites, &PrimaryChest::chestType, &PrimaryChest::sprite, chestType,
                     data_._defaultChestSprite, "Sprite chest from chestType:{0} Not Found");
}

Sprite SpriteList::FindResourceSprite(ResourceType resourceType) const {
    return FindKeyed(data_._resourceSprites, &PrimaryResource::resourceType, &PrimaryResource::sprite, resourceType,
                     data_._defaultResouceSprite, "Sprite resource from resourceType:{0} Not Found");
}

Sprite SpriteList::FindParameterSprite(Enums::ParameterType parameterType) const {
    using Row = UI::Primary::PrimaryParameterType;
    return FindKeyed(data_._parameterSprites, &Row::parameterType, &Row::sprite, parameterType,
                     data_._defaultParameterSprite, "Sprite parameter from parameterType:{0} Not Found");
}

// The position in the list is the level, so inserting or reordering sprites shifts what each level
// shows.
Sprite SpriteList::FindShipSprite(int level) const {
    return FindByLevel(data_._shipsSpriteList, level, data_.defaultShipCardSprite, "Sprite ship from Level:{0} Not Found");
}

// This list is separate from the one FindShipSprite reads, and their lengths may differ: a level
// found in one can fall back to the default in the other.
Sprite SpriteList::FindBattleShipSprite(int level) const {
    return FindByLevel(data_._battleShipsSpriteList, level, data_._defaultBattleShipCardSprite,
                       "Sprite battleShip from Level:{0} Not Found");
}
