#pragma once
// The icon catalogue: the sprite of a unit, element, attack range, building, chest, resource,
// parameter or ship level. A lookup that finds no sprite logs an error naming the key and
// falls back to its list's default sprite.
#include <vector>

#include "foundation/assets/DataAsset.h"
#include "foundation/assets/Sprite.h"
#include "foundation/enums/AttackRangeType.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/ChestType.h"
#include "foundation/enums/ParameterType.h"
#include "foundation/enums/ResourceType.h"
#include "foundation/enums/UnitElement.h"
#include "foundation/enums/UnitType.h"

struct PrimaryCard {
    UnitType unit{};
    Sprite sprite;
};

struct PrimaryElement {
    UnitElement unitElement{};
    Sprite elementSprite;
};

struct PrimaryAttackRangeType {
    AttackRangeType attackRangeType{};
    Sprite sprite;
};

struct PrimaryBuildingCard {
    BuildingType buildingType{};
    Sprite sprite;
    int level = 0;  // carried for the editor; lookups ignore it
};

struct PrimaryChest {
    Enums::ChestType chestType{};
    Sprite sprite;
};

struct PrimaryResource {
    ResourceType resourceType{};
    Sprite sprite;
};

namespace UI::Primary {
struct PrimaryParameterType {
    Enums::ParameterType parameterType{};
    Sprite sprite;
};
}  // namespace UI::Primary

class SpriteList : public DataAsset {
public:
    // The editor-set contents, fixed when the asset is made.
    struct Data {
        std::vector<PrimaryCard> spriteList{};
        Sprite defaultCardSprite{};
        std::vector<PrimaryElement> _spriteElementsList{};
        Sprite _defaultSpriteElement{};
        std::vector<PrimaryAttackRangeType> _attackRangeTypesList{};
        Sprite _defaultAttackRangeTypeSprite{};
        std::vector<PrimaryBuildingCard> buildingSpriteList{};
        Sprite defaultBuildingCardSprite{};
        std::vector<PrimaryBuildingCard> _requirementsbuildingSpriteList{};
        Sprite _defaultRequirementsBuildingCardSprite{};
        std::vector<PrimaryChest> _chestSprites{};
        Sprite _defaultChestSprite{};
        std::vector<PrimaryResource> _resourceSprites{};
        Sprite _defaultResouceSprite{};
        std::vector<UI::Primary::PrimaryParameterType> _parameterSprites{};
        Sprite _defaultParameterSprite{};
        std::vector<Sprite> _shipsSpriteList{};  // index = ship level
        Sprite defaultShipCardSprite{};
        std::vector<Sprite> _battleShipsSpriteList{};  // index = ship level
        Sprite _defaultBattleShipCardSprite{};
    };

    SpriteList() = default;
    explicit SpriteList(Data data) : data_(std::move(data)) {}

    const Data& data() const { return data_; }

    Sprite FindUnitSprite(UnitType unitType) const;
    Sprite FindUnitElementSprite(UnitElement unitElement) const;
    Sprite FindUnitAttackRangeSprite(AttackRangeType attackRangeType) const;
    // The level appears in the message only: the first row of the type wins whatever its level.
    Sprite FindBuildingSprite(BuildingType buildingType, int level) const;
    Sprite FindRequirementsBuildingSprite(BuildingType buildingType) const;
    Sprite FindChestSprite(Enums::ChestType chestType) const;
    Sprite FindResourceSprite(ResourceType resourceType) const;
    Sprite FindParameterSprite(Enums::ParameterType parameterType) const;
    // An entry inside the list is returned as it is, even an empty one.
    Sprite FindShipSprite(int level) const;
    Sprite FindBattleShipSprite(int level) const;
    const Sprite& DefaultUnitSprite() const { return data_.defaultCardSprite; }

private:
    Data data_;
};
