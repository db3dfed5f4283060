/*
 * Checks the lookup tables for sprites, colours, texts, templates and unit data against small
 * hand-made rows. A test builds a catalogue, asks for present and absent keys, and compares the
 * values returned and, where a LogCapture is open, the error lines. The tables differ in how they
 * treat a miss: some fall back to a default and log, some log and return an empty value, and some
 * stay silent. Lines pile up within one capture, so checks for silence come before the lookups
 * that are meant to log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/assets/BuildingsInfo.h"
#include "foundation/assets/EntitiesInfo.h"
#include "foundation/assets/Layers.h"
#include "foundation/assets/MemberDescription.h"
#include "foundation/assets/RarityToColor.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/assets/TemplateContainer.h"
#include "tests/foundation/assets/LogCapture.h"

namespace {

using assets_test::LogCapture;

// The third field gets the first two letters, "pi" for "pirate". The tests tell sprites apart by
// name.
Sprite S(const std::string& name) { return Sprite{name, engine::Color::white(), name.substr(0, 2)}; }

// Each list holds a good row, a row with an empty sprite followed by a good row of the same
// key, and leaves other keys out.
SpriteList MakeSprites() {
    SpriteList::Data d;
    // Sailor's first row is empty and its second is good. The search stops at the first row with
    // the key, so Sailor ends at the default and not at "sailor2".
    d.spriteList = {{UnitType::Pirate, S("pirate")}, {UnitType::Sailor, {}}, {UnitType::Sailor, S("sailor2")}};
    d.defaultCardSprite = S("unitDefault");
    d._spriteElementsList = {{UnitElement::Fire, S("fire")}, {UnitElement::Water, {}}, {UnitElement::Water, S("water2")}};
    d._defaultSpriteElement = S("elementDefault");
    d._attackRangeTypesList = {{AttackRangeType::Melee, S("melee")}, {AttackRangeType::Range, {}}};
    d._defaultAttackRangeTypeSprite = S("rangeDefault");
    // Level 7 stands before level 3 to show that the search goes by building type alone: asking
    // for Wall at level 3 gives "wallLvl7".
    d.buildingSpriteList = {{BuildingType::Wall, S("wallLvl7"), 7}, {BuildingType::Wall, S("wallLvl3"), 3},
                            {BuildingType::Treasury, {}, 0}, {BuildingType::Treasury, S("treasury2"), 0}};
    d.defaultBuildingCardSprite = S("buildingDefault");
    d._requirementsbuildingSpriteList = {{BuildingType::TownHall, S("reqTownHall"), 0}};
    d._defaultRequirementsBuildingCardSprite = S("reqDefault");
    d._chestSprites = {{Enums::ChestType::HugeBox, S("huge")}};
    d._defaultChestSprite = S("chestDefault");
    d._resourceSprites = {{ResourceType::Gems, S("gems")}, {ResourceType::Coins, {}}};
    d._defaultResouceSprite = S("resourceDefault");
    d._parameterSprites = {{Enums::ParameterType::Health, S("health")}};
    d._defaultParameterSprite = S("parameterDefault");
    // Ships are found by index, not by key. Index 0 is an empty sprite that comes back as it is,
    // without the default and without an error. With two entries, -1 and 2 are the indexes just
    // outside the range.
    d._shipsSpriteList = {{}, S("ship1")};
    d.defaultShipCardSprite = S("shipDefault");
    d._battleShipsSpriteList = {S("battle0")};
    d._defaultBattleShipCardSprite = S("battleDefault");
    return SpriteList(std::move(d));
}

struct LookupCase {
    const char* what;
    std::function<Sprite(const SpriteList&)> find;
    std::string sprite;  // expected sprite name; "" for the empty sprite
    std::string error;   // expected error line; "" for none
};

TEST(SpriteListTest, LookupsAndFallbacks) {
    const LookupCase cases[] = {
        {"unit found", [](auto& l) { return l.FindUnitSprite(UnitType::Pirate); }, "pirate", ""},
        {"unit empty first row", [](auto& l) { return l.FindUnitSprite(UnitType::Sailor); }, "unitDefault",
         "Sprite from UnitType:Sailor Not Found"},
        {"unit missing", [](auto& l) { return l.FindUnitSprite(UnitType::FireTitan); }, "unitDefault",
         "Sprite from UnitType:FireTitan Not Found"},
        {"element found", [](auto& l) { return l.FindUnitElementSprite(UnitElement::Fire); }, "fire", ""},
        {"element empty first row", [](auto& l) { return l.FindUnitElementSprite(UnitElement::Water); }, "elementDefault",
         "Sprite from Unit Element:Water Not Found"},
        {"range found", [](auto& l) { return l.FindUnitAttackRangeSprite(AttackRangeType::Melee); }, "melee", ""},
        {"range empty", [](auto& l) { return l.FindUnitAttackRangeSprite(AttackRangeType::Range); }, "rangeDefault",
         "Sprite from Unit Attack Range Type:Range Not Found"},
        {"building ignores level", [](auto& l) { return l.FindBuildingSprite(BuildingType::Wall, 3); }, "wallLvl7", ""},
        {"building empty first row", [](auto& l) { return l.FindBuildingSprite(BuildingType::Treasury, 2); },
         "buildingDefault", "Sprite from BuildingType:Treasury, Level:2 Not Found"},
        {"building missing", [](auto& l) { return l.FindBuildingSprite(BuildingType::Temple, -1); }, "buildingDefault",
         "Sprite from BuildingType:Temple, Level:-1 Not Found"},
        {"requirement found", [](auto& l) { return l.FindRequirementsBuildingSprite(BuildingType::TownHall); },
         "reqTownHall", ""},
        {"requirement missing", [](auto& l) { return l.FindRequirementsBuildingSprite(BuildingType::Wall); }, "reqDefault",
         "Sprite from BuildingType:Wall Not Found"},
        {"chest found", [](auto& l) { return l.FindChestSprite(Enums::ChestType::HugeBox); }, "huge", ""},
        {"chest missing", [](auto& l) { return l.FindChestSprite(Enums::ChestType::SmallBox); }, "chestDefault",
         "Sprite chest from chestType:SmallBox Not Found"},
        {"resource found", [](auto& l) { return l.FindResourceSprite(ResourceType::Gems); }, "gems", ""},
        {"resource empty", [](auto& l) { return l.FindResourceSprite(ResourceType::Coins); }, "resourceDefault",
         "Sprite resource from resourceType:Coins Not Found"},
        {"parameter found", [](auto& l) { return l.FindParameterSprite(Enums::ParameterType::Health); }, "health", ""},
        {"parameter missing", [](auto& l) { return l.FindParameterSprite(Enums::ParameterType::Damage); },
         "parameterDefault", "Sprite parameter from parameterType:Damage Not Found"},
        {"ship empty entry as it is", [](auto& l) { return l.FindShipSprite(0); }, "", ""},
        {"ship found", [](auto& l) { return l.FindShipSprite(1); }, "ship1", ""},
        {"ship below range", [](auto& l) { return l.FindShipSprite(-1); }, "shipDefault",
         "Sprite ship from Level:-1 Not Found"},
        {"ship at length", [](auto& l) { return l.FindShipSprite(2); }, "shipDefault",
         "Sprite ship from Level:2 Not Found"},
        {"battle ship found", [](auto& l) { return l.FindBattleShipSprite(0); }, "battle0", ""},
        {"battle ship at length", [](auto& l) { return l.FindBattleShipSprite(1); }, "battleDefault",
         "Sprite battleShip from Level:1 Not Found"},
    };
    const SpriteList list = MakeSprites();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case starts with no lines, and it must exist before the lookup
        // runs or the error would be missed.
        LogCapture log;
        const Sprite sprite = c.find(list);
        EXPECT_EQ(sprite.name, c.sprite);
        // A case without an expected error must leave no line of any log type, while a miss must
        // give exactly one error line.
        if (c.error.empty()) {
            EXPECT_TRUE(log.lines.empty());
        } else {
            EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
        }
    }
    EXPECT_EQ(list.DefaultUnitSprite().name, "unitDefault");
}

TEST(RarityToColorTest, FirstRowWinsAndMissingIsSilentTransparentBlack) {
    // The second Rare row differs in all four values, so a lookup that took the last match would
    // show in each getter checked below.
    const RarityToColor colors({
        {Rarity::Rare, engine::Color::blue(), engine::Color::cyan(), S("rare"), S("rareFond")},
        {Rarity::Rare, engine::Color::red(), engine::Color::red(), S("rare2"), S("rare2")},
    });
    LogCapture log;
    EXPECT_EQ(colors.GetColorForRarity(Rarity::Rare), engine::Color::blue());
    EXPECT_EQ(colors.GetGradientForRarity(Rarity::Rare), engine::Color::cyan());
    EXPECT_EQ(colors.GetSpriteForRarity(Rarity::Rare).name, "rare");
    EXPECT_EQ(colors.GetSpriteForFond(Rarity::Rare).name, "rareFond");

    // Legendary has no row. Both colours come back as (0, 0, 0, 0) and both sprites as empty, so a
    // caller that needs to notice a miss has to test the value; the log does not tell.
    const engine::Color none = colors.GetColorForRarity(Rarity::Legendary);
    EXPECT_EQ(none.r + none.g + none.b + none.a, 0.0f);
    EXPECT_EQ(colors.GetGradientForRarity(Rarity::Legendary), engine::Color::clear());
    EXPECT_FALSE(colors.GetSpriteForRarity(Rarity::Legendary));
    EXPECT_FALSE(colors.GetSpriteForFond(Rarity::Legendary));
    EXPECT_TRUE(log.lines.empty());
}

TEST(MemberDescriptionTest, TextsAndMisses) {
    // Pirate's first text is empty and its second is not. The search ends at the first row, and an
    // empty text counts as not found, so the result is "" with an error, not "second".
    const DataAssets::MemberDescription descriptions({
        ._buildingDescriptionsList = {{BuildingType::Treasury, "Turns treasures into coins"}},
        ._unitDescriptionsList = {{UnitType::Pirate, ""}, {UnitType::Pirate, "second"}},
        ._skillDescriptionsList = {{Skills::SkillId::Hook, "Pulls"}},
    });
    LogCapture log;
    EXPECT_EQ(descriptions.GetDescription(BuildingType::Treasury), "Turns treasures into coins");
    EXPECT_EQ(descriptions.GetDescription(Skills::SkillId::Hook), "Pulls");
    // This check has to come before the misses, since the capture keeps the lines of the whole
    // test.
    EXPECT_TRUE(log.lines.empty());

    EXPECT_EQ(descriptions.GetDescription(UnitType::Pirate), "");
    EXPECT_EQ(descriptions.GetDescription(BuildingType::Wall), "");
    EXPECT_EQ(descriptions.GetDescription(Skills::SkillId::Crush), "");
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[Description] Description to Pirate not found!",
                                                     "[Description] Description to Wall not found!",
                                                     "[Description] Description to Crush not found!"}));
}

// The builder does nothing, as these tests read a template's name or test it for emptiness and
// create no object from it.
engine::Template T(const std::string& name) {
    return engine::Template{name, [](engine::GameObject&) {}};
}

// The level is clamped at the lower end alone. -1 becomes 0 and gives "hall0", while 99 is past
// the two levels and counts as a miss.
TEST(BuildingsInfoTest, LevelsClampBelowZeroAndMissesLogTheLevelAsPassed) {
    const BuildingsInfo info({{BuildingType::TownHall, {T("hall0"), T("hall1")}}});
    LogCapture log;
    EXPECT_EQ(info.GetTemplate(BuildingType::TownHall, -1).name, "hall0");
    EXPECT_EQ(info.GetTemplate(BuildingType::TownHall, 1).name, "hall1");
    EXPECT_EQ(info.GetLevelsCount(BuildingType::TownHall), 2);
    EXPECT_EQ(info.GetLevelsCount(BuildingType::Wall), 0);
    EXPECT_TRUE(log.lines.empty());

    EXPECT_FALSE(info.GetTemplate(BuildingType::TownHall, 99));
    EXPECT_FALSE(info.GetTemplate(BuildingType::Wall, 0));
    const auto errors = log.Errors();
    // The size is asserted first because the next lines index the vector, and reading past its end
    // would be undefined.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("TownHall lvl.99"), std::string::npos);
    EXPECT_NE(errors[1].find("Wall lvl.0"), std::string::npos);
}

// Rows are added in order until the second TownHall, where the table stops growing. The first
// TownHall stays, and Wall, which comes after the repeat, is left out, so its count is 0.
TEST(BuildingsInfoTest, RepeatedTypeStopsTheTableWithAnError) {
    const BuildingsInfo info({{BuildingType::TownHall, {T("hall0")}},
                              {BuildingType::TownHall, {T("again0"), T("again1")}},
                              {BuildingType::Wall, {T("wall0")}}});
    // The capture opens after the constructor has run and still receives the error, so the table
    // is built by a lookup and not by the constructor.
    LogCapture log;
    EXPECT_EQ(info.GetTemplate(BuildingType::TownHall, 0).name, "hall0");
    EXPECT_EQ(info.GetLevelsCount(BuildingType::Wall), 0);
    EXPECT_EQ(log.Errors().size(), 1u);  // built, and reported, once
}

TEST(EntitiesInfoTest, LookupMissAndRepeatedKeys) {
    const EntitiesInfo info({UnitInfo(UnitType::Pirate, T("pirate")), UnitInfo(UnitType::Sailor, T("sailor"))});
    LogCapture log;
    ASSERT_TRUE(info.GetUnitInfo(UnitType::Pirate));
    EXPECT_EQ(info.GetUnitInfo(UnitType::Sailor)->Template().name, "sailor");
    EXPECT_EQ(info.GetUnitsInfo().size(), 2u);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(info.GetUnitInfo(UnitType::Raider));
    // The message says that the unit's UnitInfo was not found. It does not name the unit.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[EntitiesInfo] не найден UnitInfo юнита."});

    const EntitiesInfo repeated({UnitInfo(UnitType::Pirate, T("first")), UnitInfo(UnitType::Pirate, T("second"))});
    // The capture still holds the miss above, so it is emptied before the repeated key is tested.
    log.Reset();
    EXPECT_EQ(repeated.GetUnitInfo(UnitType::Pirate)->Template().name, "first");
    EXPECT_EQ(repeated.GetUnitInfo(UnitType::Pirate)->Template().name, "first");
    // The message reports an attempt to add two equal keys to the dictionary. Two lookups leave
    // two such lines, where BuildingsInfo above reports its repeat once; the first template wins
    // in both.
    EXPECT_EQ(log.Errors(), std::vector<std::string>(2, "[EntitiesInfo] попытка добавить в словарь два одинаковых ключа."));
}

TEST(TemplateContainerTest, GettersHandOutTheirTemplates) {
    // SquadCard is left out of the initialiser and comes back as an empty template, which tests
    // false.
    const TemplateContainer container({._animatedChest = T("chest"), ._uiBuildingCard = T("shopCard")});
    EXPECT_EQ(container.AnimatedChest().name, "chest");
    EXPECT_EQ(container.UIBuildingCard().name, "shopCard");
    EXPECT_FALSE(container.SquadCard());
}

TEST(LayersTest, NumbersAndMasks) {
    // A mask is 1 shifted left by the layer number: 1 << 8 is 256, 1 << 2 is 4 and 1 << 23 is
    // 8388608. These checks run at compile time, so a wrong number stops the build.
    static_assert(Layers::GroundNumber == 8 && Layers::GroundMask == 256);
    static_assert(Layers::IgnoreRaycastMask == 4 && Layers::CharacterPartsMask == 8388608);
    EXPECT_STREQ(Layers::IgnoreRaycast, "Ignore Raycast");
    EXPECT_STREQ(Layers::SecondaryLandingZone, "SecondaryLandingZone");
}

}  // namespace
