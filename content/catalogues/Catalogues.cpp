/*
 * Builds the game's data assets in code and lists them for the registry. The Make functions here
 * fill plain data, often by walking an enum so that a new value gets its row by itself, and hand
 * it over as a shared asset. Sprites come from Placeholder, which ties a name to a flat colour and
 * a short label. ScriptablesList joins these assets with the ones from the village, titan, battle
 * and raid content in initialisation order, and AddScriptables puts that list on the boot object
 * as one component.
 */
#include "content/catalogues/Catalogues.h"

#include <string>
#include <utility>

#include "campaign/XpToLevel.h"
#include "content/army/ArmyContent.h"
#include "content/army/ArmyTemplates.h"
#include "content/battle/BattleCatalogue.h"
#include "content/campaign/CampaignContent.h"
#include "content/raid/RaidContent.h"
#include "content/titans/TitanContent.h"
#include "content/village/VillageContent.h"
#include "content/village/VillageModels.h"
#include "content/village/VillageTemplates.h"
#include "engine/scene/GameObject.h"
#include "foundation/profile/PlayerData.h"

namespace content {
namespace {

// No art ships: each sprite is a flat colour with a short label, named after what it shows.
Sprite Placeholder(std::string name, engine::Color color) {
    // The label is copied out before the name is moved into the sprite. It is the first three
    // characters, so "CardMilitia" and "CardDefault" both read "Car" and only the colour tells
    // them apart on screen; a name shorter than three characters is used whole.
    std::string label = name.substr(0, 3);
    return Sprite{std::move(name), color, std::move(label)};
}

constexpr engine::Color UnitColor{0.85f, 0.55f, 0.25f};
constexpr engine::Color BuildingColor{0.45f, 0.35f, 0.25f};
constexpr engine::Color ShipColor{0.25f, 0.45f, 0.75f};
constexpr engine::Color IconColor{0.9f, 0.9f, 0.8f};
constexpr engine::Color MissingColor{1.0f, 0.0f, 1.0f};  // loud, so a fallback shows on screen

// How many ship pictures each of the two ship lists gets, numbered from 0 to 4.
constexpr int ShipLevels = 5;

}  // namespace

// Each group below pairs one row per enum value with a default sprite in MissingColor. The names
// are a prefix plus the enum's own name, so renaming an enum value renames its sprites too.
std::shared_ptr<SpriteList> MakeSpriteList() {
    SpriteList::Data d;
    for (UnitType unit : EnumValues<UnitType>())
        d.spriteList.push_back({unit, Placeholder("Card" + std::string(EnumName(unit)), UnitColor)});
    d.defaultCardSprite = Placeholder("CardDefault", MissingColor);

    // Indexed by the element's numeric value further down, so the order here has to follow
    // UnitElement. The enum must count up from zero without gaps and have no more values than the
    // seven colours; a new element needs its colour added here, or the lookup runs past the array.
    const engine::Color elementColors[] = {
        {0.6f, 0.6f, 0.6f}, {0.9f, 0.3f, 0.1f}, {0.2f, 0.5f, 0.9f}, {0.5f, 0.35f, 0.2f},
        {0.7f, 0.9f, 0.9f}, {0.3f, 0.1f, 0.4f}, {0.3f, 0.8f, 0.3f},
    };
    for (UnitElement element : EnumValues<UnitElement>())
        d._spriteElementsList.push_back(
            {element, Placeholder("Element" + std::string(EnumName(element)), elementColors[static_cast<int>(element)])});
    d._defaultSpriteElement = Placeholder("ElementDefault", MissingColor);

    for (AttackRangeType range : EnumValues<AttackRangeType>())
        d._attackRangeTypesList.push_back({range, Placeholder("Range" + std::string(EnumName(range)), IconColor)});
    d._defaultAttackRangeTypeSprite = Placeholder("RangeDefault", MissingColor);

    // One pass fills two lists, so a building always has both a card picture and a requirement
    // picture, told apart by the name prefix.
    for (BuildingType building : EnumValues<BuildingType>()) {
        d.buildingSpriteList.push_back({building, Placeholder("Building" + std::string(EnumName(building)), BuildingColor), 0});
        d._requirementsbuildingSpriteList.push_back(
            {building, Placeholder("Requirement" + std::string(EnumName(building)), BuildingColor), 0});
    }
    d.defaultBuildingCardSprite = Placeholder("BuildingDefault", MissingColor);
    d._defaultRequirementsBuildingCardSprite = Placeholder("RequirementDefault", MissingColor);

    for (Enums::ChestType chest : EnumValues<Enums::ChestType>())
        d._chestSprites.push_back({chest, Placeholder("Chest" + std::string(EnumName(chest)), {0.6f, 0.4f, 0.1f})});
    d._defaultChestSprite = Placeholder("ChestDefault", MissingColor);

    // Looked up by the numeric value of ResourceType, under the same rule as the element colours:
    // five rows serve the values 0 to 4.
    const engine::Color resourceColors[] = {
        {0.55f, 0.35f, 0.15f}, {0.95f, 0.8f, 0.2f}, {0.8f, 0.6f, 0.35f}, {1.0f, 0.85f, 0.1f}, {0.3f, 0.9f, 0.5f},
    };
    for (ResourceType resource : EnumValues<ResourceType>())
        d._resourceSprites.push_back(
            {resource, Placeholder("Resource" + std::string(EnumName(resource)), resourceColors[static_cast<int>(resource)])});
    d._defaultResouceSprite = Placeholder("ResourceDefault", MissingColor);

    for (Enums::ParameterType parameter : EnumValues<Enums::ParameterType>())
        d._parameterSprites.push_back({parameter, Placeholder("Parameter" + std::string(EnumName(parameter)), IconColor)});
    d._defaultParameterSprite = Placeholder("ParameterDefault", MissingColor);

    // These two lists carry no key, so a picture is known by its position: entry 2 is "Ship2" in
    // one list and "BattleShip2" in the other. Both grow in the same loop and keep equal length.
    for (int level = 0; level < ShipLevels; ++level) {
        d._shipsSpriteList.push_back(Placeholder("Ship" + std::to_string(level), ShipColor));
        d._battleShipsSpriteList.push_back(Placeholder("BattleShip" + std::to_string(level), ShipColor));
    }
    d.defaultShipCardSprite = Placeholder("ShipDefault", MissingColor);
    d._defaultBattleShipCardSprite = Placeholder("BattleShipDefault", MissingColor);
    // The finished data is moved into the asset, so d must not be read after this line.
    return std::make_shared<SpriteList>(std::move(d));
}

std::shared_ptr<RarityToColor> MakeRarityToColor() {
    struct Look {
        Rarity rarity;
        engine::Color color;
        engine::Color gradient;
    };
    // Written out by hand rather than walked from the enum, so a rarity added to Rarity gets no
    // row until it is added here.
    const Look looks[] = {
        {Rarity::Common, {0.75f, 0.75f, 0.75f}, {0.55f, 0.55f, 0.55f}},
        {Rarity::Rare, {0.25f, 0.55f, 0.95f}, {0.15f, 0.35f, 0.75f}},
        {Rarity::Unique, {0.35f, 0.85f, 0.45f}, {0.2f, 0.6f, 0.3f}},
        {Rarity::Epic, {0.7f, 0.35f, 0.9f}, {0.5f, 0.2f, 0.7f}},
        {Rarity::Legendary, {1.0f, 0.7f, 0.15f}, {0.85f, 0.45f, 0.1f}},
    };
    std::vector<RarityAndColor> rows;
    for (const Look& look : looks) {
        const std::string name(EnumName(look.rarity));
        // Both sprites of a row reuse its colours: "RarityEpic" is drawn in the main colour and
        // "FondEpic" in the darker gradient one.
        rows.push_back({look.rarity, look.color, look.gradient, Placeholder("Rarity" + name, look.color),
                        Placeholder("Fond" + name, look.gradient)});
    }
    return std::make_shared<RarityToColor>(std::move(rows));
}

// Unit texts are generated, so every unit has one, for example "Militia joins the raids of the
// island." Building and skill texts are listed by hand, and a value left out of those lists gets
// no row here.
std::shared_ptr<DataAssets::MemberDescription> MakeMemberDescription() {
    DataAssets::MemberDescription::Data d;
    d._buildingDescriptionsList = {
        {BuildingType::TownHall, "The heart of the village. Its level opens new buildings and raises their limits."},
        {BuildingType::Treasury, "Turns Treasures into Coins over time."},
        {BuildingType::Workshop, "Turns Logs into Boards over time."},
        {BuildingType::Shipyard, "Builds ships. Every level adds one more ship to the fleet."},
        {BuildingType::Barracks, "Houses the squads that are not on a ship."},
        {BuildingType::Wall, "Keeps raiders out of the village."},
        {BuildingType::Temple, "Home of a titan."},
    };
    for (UnitType unit : EnumValues<UnitType>())
        d._unitDescriptionsList.push_back({unit, std::string(EnumName(unit)) + " joins the raids of the island."});
    d._skillDescriptionsList = {
        {Skills::SkillId::Hook, "Pulls a distant enemy close."},
        {Skills::SkillId::Oath, "Raises the damage of nearby allies for a while."},
        {Skills::SkillId::Take, "Runs faster for a while."},
        {Skills::SkillId::PaddleBruise, "May slow the target's attacks."},
        {Skills::SkillId::Cold, "May slow the target down."},
        {Skills::SkillId::IcicleAttack, "May freeze the target with an icicle."},
        {Skills::SkillId::SpearRepulsion, "Throws enemies back with the spear."},
        {Skills::SkillId::BetweenBones, "May rise again after falling."},
        {Skills::SkillId::PocketMortar, "Shells an area from afar."},
        {Skills::SkillId::Log, "Rolls a log through the enemy ranks."},
        {Skills::SkillId::Crush, "Crushes everything around it."},
    };
    return std::make_shared<DataAssets::MemberDescription>(std::move(d));
}

// The draggable and the plain squad card come from one builder and differ only by the flag passed
// to it. The fields are named in the initialiser, which C++20 requires to be in the order the
// struct declares them.
std::shared_ptr<TemplateContainer> MakeTemplateContainer() {
    return std::make_shared<TemplateContainer>(TemplateContainer::Data{
        ._animatedChest = army::AnimatedChestTemplate(),
        ._squadCardDraggable = army::SquadCardTemplate(true),
        ._squadCard = army::SquadCardTemplate(false),
        ._resourceCard = army::ResourceCardTemplate(),
        ._chestCard = army::ChestCardTemplate(),
        ._buildingCard = army::BuildingCardTemplate(),
        ._uiBuildingCard = village::UIBuildingCardTemplate(),
    });
}

// Each call builds a fresh set of assets, so two calls share no objects. The position in the list
// matters as much as its contents: a new asset goes after whatever it reads while initialising.
Scriptables::AssetList ScriptablesList() {
    // Init order: the profile first (XpToLevel joins right after it); the converter before the
    // upgrade timers, so a building bought under construction is started, then stopped.
    return {
        std::make_shared<PlayerData>(village::MakeVillageStore()),
        std::make_shared<XpToLevel>(),
        std::make_shared<VillageResourceProcessor>(),
        std::make_shared<VillageUpgrades>(),
        MakeSpriteList(),
        MakeRarityToColor(),
        MakeMemberDescription(),
        village::WithVillageParts(*MakeBuildingsInfo()),
        MakeEntitiesInfo(),
        MakeSidedData(),
        MakeTemplateContainer(),
        village::MakeVillageUnits(),
        village::MakeVillageProps(),
        village::MakeVillageShips(),
        titans::MakeBattleShips(),
        MakeBattleProps(),
        raid::MakeBaseList(),
    };
}

// The list is built on the spot and passed straight to the new component, so each call gives its
// boot object assets of its own.
Scriptables& AddScriptables(engine::GameObject& bootObject) { return bootObject.AddComponent<Scriptables>(ScriptablesList()); }

}  // namespace content
