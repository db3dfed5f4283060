#include "foundation/assets/SpriteList.h"

#include <string_view>

#include "engine/core/Log.h"

namespace {

// Only the first row of the key counts: an empty sprite there is a miss even when a later
// row of the same key has one.
template <class Row, class Key, class KeyOf, class SpriteOf, class... Args>
Sprite FindKeyed(const std::vector<Row>& rows, Key key, KeyOf keyOf, SpriteOf spriteOf, const Sprite& fallback,
                 std::string_view message, const Args&... args) {
    for (const Row& row : rows) {
        if (keyOf(row) != key) continue;
        const Sprite& sprite = spriteOf(row);
        if (sprite) return sprite;
        break;
    }
    engine::Debug::LogError(message, args...);
    return fallback;
}

Sprite FindByLevel(const std::vector<Sprite>& sprites, int level, const Sprite& fallback, std::string_view message) {
    if (level >= 0 && static_cast<std::size_t>(level) < sprites.size()) return sprites[static_cast<std::size_t>(level)];
    engine::Debug::LogError(message, level);
    return fallback;
}

}  // namespace

Sprite SpriteList::FindUnitSprite(UnitType unitType) const {
    return FindKeyed(
        data_.spriteList, unitType, [](const PrimaryCard& r) { return r.unit; },
        [](const PrimaryCard& r) -> const Sprite& { return r.sprite; }, data_.defaultCardSprite,
        "Sprite from UnitType:{0} Not Found", EnumName(unitType));
}

Sprite SpriteList::FindUnitElementSprite(UnitElement unitElement) const {
    return FindKeyed(
        data_._spriteElementsList, unitElement, [](const PrimaryElement& r) { return r.unitElement; },
        [](const PrimaryElement& r) -> const Sprite& { return r.elementSprite; }, data_._defaultSpriteElement,
        "Sprite from Unit Element:{0} Not Found", EnumName(unitElement));
}

Sprite SpriteList::FindUnitAttackRangeSprite(AttackRangeType attackRangeType) const {
    return FindKeyed(
        data_._attackRangeTypesList, attackRangeType, [](const PrimaryAttackRangeType& r) { return r.attackRangeType; },
        [](const PrimaryAttackRangeType& r) -> const Sprite& { return r.sprite; }, data_._defaultAttackRangeTypeSprite,
        "Sprite from Unit Attack Range Type:{0} Not Found", EnumName(attackRangeType));
}

Sprite SpriteList::FindBuildingSprite(BuildingType buildingType, int level) const {
    return FindKeyed(
        data_.buildingSpriteList, buildingType, [](const PrimaryBuildingCard& r) { return r.buildingType; },
        [](const PrimaryBuildingCard& r) -> const Sprite& { return r.sprite; }, data_.defaultBuildingCardSprite,
        "Sprite from BuildingType:{0}, Level:{1} Not Found", EnumName(buildingType), level);
}

Sprite SpriteList::FindRequirementsBuildingSprite(BuildingType buildingType) const {
    return FindKeyed(
        data_._requirementsbuildingSpriteList, buildingType, [](const PrimaryBuildingCard& r) { return r.buildingType; },
        [](const PrimaryBuildingCard& r) -> const Sprite& { return r.sprite; },
        data_._defaultRequirementsBuildingCardSprite, "Sprite from BuildingType:{0} Not Found", EnumName(buildingType));
}

Sprite SpriteList::FindChestSprite(Enums::ChestType chestType) const {
    return FindKeyed(
        data_._chestSprites, chestType, [](const PrimaryChest& r) { return r.chestType; },
        [](const PrimaryChest& r) -> const Sprite& { return r.sprite; }, data_._defaultChestSprite,
        "Sprite chest from chestType:{0} Not Found", EnumName(chestType));
}

Sprite SpriteList::FindResourceSprite(ResourceType resourceType) const {
    return FindKeyed(
        data_._resourceSprites, resourceType, [](const PrimaryResource& r) { return r.resourceType; },
        [](const PrimaryResource& r) -> const Sprite& { return r.sprite; }, data_._defaultResouceSprite,
        "Sprite resource from resourceType:{0} Not Found", EnumName(resourceType));
}

Sprite SpriteList::FindParameterSprite(Enums::ParameterType parameterType) const {
    using Row = UI::Primary::PrimaryParameterType;
    return FindKeyed(
        data_._parameterSprites, parameterType, [](const Row& r) { return r.parameterType; },
        [](const Row& r) -> const Sprite& { return r.sprite; }, data_._defaultParameterSprite,
        "Sprite parameter from parameterType:{0} Not Found", EnumName(parameterType));
}

Sprite SpriteList::FindShipSprite(int level) const {
    return FindByLevel(data_._shipsSpriteList, level, data_.defaultShipCardSprite, "Sprite ship from Level:{0} Not Found");
}

Sprite SpriteList::FindBattleShipSprite(int level) const {
    return FindByLevel(data_._battleShipsSpriteList, level, data_._defaultBattleShipCardSprite,
                       "Sprite battleShip from Level:{0} Not Found");
}
