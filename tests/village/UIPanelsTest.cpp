// The read-only panels of the village screen: building info and its statistic rows, the unit
// and titan panels, the temple's stamina line, and the shop and store cards.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/config/TitanData.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/sound/EventNames.h"
#include "tests/village/VillageSceneFixture.h"
#include "village/Temple.h"
#include "village/ui/StoreCard.h"
#include "village/ui/TempleMenu.h"
#include "village/ui/UIBuildingCard.h"
#include "village/ui/UIBuildingInfo.h"
#include "village/ui/UIBuildingParameters.h"
#include "village/ui/UIParameterElement.h"
#include "village/ui/UIParameterSpawner.h"
#include "village/ui/UIUnitInfo.h"
#include "village/ui/UIUnitParameters.h"

namespace village_test {
namespace {

using UI::UIVillage::UIBuildingInfo;
using UI::UIVillage::UIBuildingParameters;
using UI::UIVillage::UIParameterSpawner;
using UI::UIVillage::UIUnitInfo;
using UI::UIVillage::UIUnitParameters;

// A row as it reads: value, name and icon.
struct Row {
    std::string value, name, icon;
    // Compares all three strings, so a wrong icon fails a row just as a wrong value does.
    friend bool operator==(const Row&, const Row&) = default;
    // Lets a failed comparison print the rows as text.
    friend std::ostream& operator<<(std::ostream& out, const Row& r) { return out << r.value << " | " << r.name << " | " << r.icon; }
};

// Shared readers for the panels. They turn the spawned widgets into plain rows, so a test can
// compare a whole panel in one expectation.
class PanelsFixture : public VillageSceneFixture {
protected:
    UIParameterSpawner& Spawner(UIBuildingInfo& info) { return *info._buildingParameters->_parameterSpawner.Get(); }
    // Reads the spawner's own list of elements in order, whichever container holds them, so it
    // needs no frame to pass first. A row without a sprite reads as an empty icon name.
    std::vector<Row> Rows(UIParameterSpawner& spawner) {
        std::vector<Row> rows;
        for (auto& row : spawner.ParameterElements())
            rows.push_back({row->_valueText->text(), row->_parameterName->text(),
                            row->_image->sprite() ? row->_image->sprite()->name : std::string()});
        return rows;
    }
    // Rows in each container; rows destroyed at the end of a frame are counted until it ends.
    std::pair<std::size_t, std::size_t> Containers(UIParameterSpawner& spawner) {
        Frames(1);
        return {spawner._firstParent->transform().children().size(), spawner._secondParent->transform().children().size()};
    }
};

class UIBuildingInfoTest : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        OpenVillage();
    }
    UIBuildingInfo& Info() { return *menus->_buildingInfo.Get(); }
};

// One panel is refilled for case after case, so each also checks that the rows before it are gone.
// The first two rows go to the first container and the third to the second: the treasury's three
// rows give 2 and 1. The wall comes after it to prove that the second container is hidden again,
// and the town hall that it can reopen.
TEST_F(UIBuildingInfoTest, EachTypeShowsItsRowsAndTheThirdOpensTheSecondContainer) {
    struct Case {
        BuildingType type;
        std::vector<Row> rows;
        std::pair<std::size_t, std::size_t> containers;
        bool secondShown;
    };
    const Case cases[] = {
        {BuildingType::Treasury,
         {{"800", "Health", "ParameterHealth"}, {"600", "Resource recycling", "ResourceCoins"}, {"500", "Resource capacity", "ResourceCoins"}},
         {2, 1},
         true},
        {BuildingType::Wall, {{"400", "Health", "ParameterHealth"}}, {1, 0}, false},
        {BuildingType::TownHall,
         {{"1,500", "Health", "ParameterHealth"}, {"1,000", "Resource capacity", "ResourceCoins"},
          {"1,000", "Resource capacity", "ResourceBoards"}},
         {2, 1},
         true},
        {BuildingType::Temple, {{"3,000", "Health", "ParameterHealth"}, {"Thin", "Max giant phase", "ParameterTitanPhase"}}, {2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)));
        Info().UpdateInfoInMenu(c.type, false);
        EXPECT_EQ(Rows(Spawner(Info())), c.rows);
        // Rows comes before this call because it reads the spawner's list, while the containers
        // are counted from their children, which are right only after the frame that Containers
        // runs.
        EXPECT_EQ(Containers(Spawner(Info())), c.containers);
        EXPECT_EQ(Spawner(Info())._secondParent->activeSelf(), c.secondShown);
    }
    // The panel still shows the last case of the loop.
    EXPECT_EQ(Info()._memberNameText->text(), "Temple (Lvl.1)");
}

// The upgrade menu puts the time first and then the statistics. Each statistic is the present
// value followed by the difference to the next level, not the next value: health 800 with +300
// means 1,100 after the upgrade.
TEST_F(UIBuildingInfoTest, UpgradeRowsAddTheNextLevelsGainInGreen) {
    auto workshop = village().AddBuilding(0, BuildingType::Workshop);
    UIBuildingParameters& parameters = *Info()._buildingParameters.Get();
    parameters.SetActiveParameters(*workshop, UIBuildingParameters::MenuType::Upgrade);
    const std::vector<Row> rows = Rows(Spawner(Info()));
    // Stops the test here if rows are missing, as the lines below index the vector unchecked.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (Row{"1m 0s", "Upgrade Time", "ParameterTimer"}));
    EXPECT_EQ(rows[1], (Row{"800<color=green> +300</color>", "Health", "ParameterHealth"}));
    EXPECT_EQ(rows[2], (Row{"500<color=green> +300</color>", "Resource recycling", "ResourceBoards"}));
    EXPECT_EQ(rows[3], (Row{"500<color=green> +400</color>", "Resource capacity", "ResourceBoards"}));
}

// The panel's close depends on what it was last filled with. A village member leads back to that
// member's menu; a bare type, as the shop shows it, has no such menu, so everything closes.
TEST_F(UIBuildingInfoTest, ClosingReturnsToTheMembersMenuOrClosesEverythingForAShopType) {
    auto townHall = FirstOf(BuildingType::TownHall);
    TapMember(townHall);
    TapButton(selected->_infoBuildingButton);
    ASSERT_TRUE(Shown(&Info()));
    EXPECT_EQ(Info()._memberNameText->text(), "Town Hall (Lvl.1)");
    TapButton(Info().gameObject().transform().Find("Close")->gameObject().GetComponent<engine::Button>());
    EXPECT_TRUE(Shown(selected));

    // A type's info from the shop, then the selected building's again: its close still returns.
    Info().UpdateInfoInMenu(BuildingType::Temple, false);
    Info().CloseBuildingInfo();
    EXPECT_TRUE(menus->AllIsInactive());
    // Filling the panel with a member again must replace the type shown before, or this close
    // would shut everything too.
    Info().UpdateInfoInMenu(townHall);
    Info().CloseBuildingInfo();
    EXPECT_TRUE(Shown(selected));
}

// The panel is filled once, while the upgrade runs, and not again after it is finished. The new
// title therefore has to come from the panel following the building by itself.
TEST_F(UIBuildingInfoTest, AShownBuildingUnderwayFollowsItsCompletion) {
    auto shipyard = FirstOf(BuildingType::Shipyard);
    upgrades->StartOrResumeUpgrade(shipyard);
    Info().UpdateInfoInMenu(shipyard);
    upgrades->ForceFinishUpgrade(shipyard);
    EXPECT_EQ(Info()._memberNameText->text(), "Shipyard (Lvl.2)");
}

// Three units with round figures: Pirate (health 1500, speed 3, one attack each 1.5 s, reach 1,
// PaddleBruise), Militia (speed 6, reach 1.5, Cold) and Raider (speed 6.5, PocketMortar).
constexpr const char* UnitTable =
    "Id,LVL,MaxLevel,NameEng,DamageType,Type,Affiliation,Class,AttackType,Target 1,Target 2,Skill 1,BaseHealth,"
    "BaseMovementSpeed,BaseAttack,BaseAttackRadius,BaseNumberInSquad,BaseASPD,BaseAttackArea,BaseProjectileSpeed,"
    "PowerUpHealth,PowerUpMovementSpeed,PowerUpAttack,PowerUpASPD,PowerUpAttackRadius,PowerUpAttackArea,"
    "PowerUpProjectileSpeed,PowerUpNumberInSquad,RareBonus,Rarity,MaxNumberInSquad\n"
    "uPirate,1,9,Pirate,Water,Water,Sea,Fight,Melee,Warrior,,PaddleBruise,1500,3.0,42.7,1.0,3,1.5,0,0,0,0,0,0,0,0,0,0,0,Common,3\n"
    "uMilitia,1,9,Militia,Earth,Earth,Sea,Fight,Melee,Warrior,,Cold,100,6.0,10,1.5,1,1.0,0,0,0,0,0,0,0,0,0,0,0,Common,1\n"
    "uRaider,1,9,Raider,Fire,Fire,Sea,Gunner,Range,Warrior,,PocketMortar,100,6.5,11.9,2,1,1.6,0,5,0,0,0,0,0,0,0,0,0,Common,1";

class UIUnitInfoTest : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        // The table is put in place before the village opens, so nothing read during the opening
        // comes from other unit figures.
        UseTables({{"UnitParameters", UnitTable}});
        OpenVillage();
    }
    UIUnitInfo& Units() { return *menus->_unitInfo.Get(); }
    UIUnitParameters& Stats() { return *Units()._unitParameters.Get(); }
    // Collects the skill rows that are switched on, in slot order; a skill with fewer than four
    // parameters leaves the rest inactive. Unlike Rows, this needs a sprite on every active row.
    std::vector<Row> SkillRows() {
        std::vector<Row> rows;
        for (auto* row : {&Stats()._firstParameter, &Stats()._secondParameter, &Stats()._thirdParameter, &Stats()._fourthParameter})
            if (row->row->activeSelf()) rows.push_back({row->value->text(), row->name->text(), row->icon->sprite()->name});
        return rows;
    }
};

// A value equal to a threshold still gets the lower band's word: movement 3 is Slow and 6 is
// Medium, while 6.5 is Fast. The attack figure is the time between attacks, so its words run the
// other way: 1 is Fast, 1.5 is Medium and 3 is Slow.
TEST_F(UIUnitInfoTest, TheSpeedWordsChangeAboveTheirThresholds) {
    struct Case {
        float value;
        const char* movement;
        const char* attack;
    };
    for (const Case c : {Case{1.0f, "Slow", "Fast"}, Case{1.5f, "Slow", "Medium"}, Case{3.0f, "Slow", "Slow"},
                         Case{6.0f, "Medium", "Slow"}, Case{6.5f, "Fast", "Slow"}}) {
        EXPECT_EQ(UIUnitParameters::MovementSpeedWord(c.value), c.movement) << c.value;
        EXPECT_EQ(UIUnitParameters::AttackSpeedWord(c.value), c.attack) << c.value;
    }
}

// The units are chosen to cover each speed word and both sides of the attack distance rule: the
// Pirate's reach of 1 hides the distance, while 1.5 and 2 show it. Health is grouped with a space
// here, 1 500, where the building panel uses a comma.
TEST_F(UIUnitInfoTest, AUnitsStatisticsAndSkillRowsReadAsTheirTableSays) {
    struct Case {
        UnitType type;
        const char* health;
        const char* speed;
        const char* attackSpeed;
        bool distanceShown;
        std::vector<Row> skill;
    };
    const Case cases[] = {
        {UnitType::Pirate, "1 500", "Slow", "Medium", false,
         {{"25%", "Proc Chance", "ParameterChance"}, {"1.50", "Slowing attack speed", "ParameterDecreaseDamage"},
          {"3s", "Duration", "ParameterClock"}}},
        {UnitType::Militia, "100", "Medium", "Fast", true,
         {{"30%", "Proc Chance", "ParameterChance"}, {"0.60", "Slowing movement speed", "ParameterDecreaseSpeed"},
          {"3s", "Duration", "ParameterClock"}}},
        // The mortar's damage is its factor times the attack with its fraction dropped: 1.5 × 11.
        {UnitType::Raider, "100", "Fast", "Slow", true,
         {{"14", "Attack radius", "ParameterRadius"}, {"10s", "Recharge time", "ParameterTimer"}, {"16.50", "Damage", "ParameterDamage"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)));
        Units().UpdateInfoInMenu(UnitAndLevel(c.type, 0));
        EXPECT_EQ(Stats()._healthText->text(), c.health);
        EXPECT_EQ(Stats()._speedText->text(), c.speed);
        EXPECT_EQ(Stats()._attackSpeedText->text(), c.attackSpeed);
        EXPECT_EQ(Stats()._attackDistanceHolder->activeSelf(), c.distanceShown);
        EXPECT_EQ(SkillRows(), c.skill);
    }
    // These read the Raider, which the loop showed last. Its attack of 11.9 is cut to 11, not
    // rounded to 12.
    EXPECT_EQ(Units()._memberNameText->text(), "Raider");
    EXPECT_EQ(Stats()._damageText->text(), "11") << "the fraction dropped";
    EXPECT_EQ(Stats()._attackTypeText->text(), "Range");
    EXPECT_EQ(Stats()._skillNameText->text(), "PocketMortar");
}

// Starts at the top level, where only the way down is open, and steps to 8 to see the next button
// come back to life with its colour.
TEST_F(UIUnitInfoTest, TheLevelButtonsBrowseZeroToNineAndTheTitanHasNone) {
    Units().UpdateInfoInMenu(UnitAndLevel(UnitType::Pirate, 9));
    EXPECT_FALSE(Units()._nextButton->interactable());
    EXPECT_NE(Units()._nextButton->GetComponent<engine::Image>()->material, nullptr) << "greyed";
    EXPECT_TRUE(Units()._previousButton->interactable());
    EXPECT_EQ(Units()._nextButtonText->color(), UIUnitInfo::_grey);
    TapButton(Units()._previousButton);
    EXPECT_EQ(Units().ShownLevel(), 8);
    EXPECT_TRUE(Units()._nextButton->interactable());
    EXPECT_EQ(Units()._nextButtonText->color(), UIUnitInfo::_yellow);
    // Called directly, since a disabled button would hide whether the method keeps the limit
    // itself: the first call goes from 8 to 9 and the second changes nothing.
    Units().NextLevel();
    Units().NextLevel();
    EXPECT_EQ(Units().ShownLevel(), 9) << "never past 9";
    // Browsing levels refills the open window and does not count as opening it again.
    EXPECT_EQ(provider->Fired("Opened window"), 1);

    // The titan's panel is a second instance of the same class. Its level buttons are switched off
    // altogether, not greyed as at the end of a unit's range.
    UIUnitInfo& titan = *menus->_giantInfo.Get();
    menus->ShowGiantInfo();
    EXPECT_TRUE(Shown(&titan));
    EXPECT_FALSE(titan._previousButton->gameObject().activeSelf());
    EXPECT_FALSE(titan._nextButton->gameObject().activeSelf());
    EXPECT_EQ(provider->Fired("Opened window"), 2);
}

class TempleMenuTest : public PanelsFixture {};

TEST_F(TempleMenuTest, ShowsItsTitansStaminaOrThatItHasNone) {
    OpenVillage();
    auto temple = std::dynamic_pointer_cast<Temple>(village().AddBuilding(0, BuildingType::Temple));
    // Adding the temple to the open village has already housed titan 0. The test must stop if it
    // has not, because the next line dereferences that titan.
    ASSERT_EQ(temple->TitanIndex(), 0);
    // Set before the panel is shown, so that the text is filled from this value.
    TitanStorage::Instance().GetTitan(0)->SetStamina(37.5f);
    menus->SetLastSelectedVillageMember(temple);
    menus->SetActiveBuildingInfo();
    TempleMenu* stamina = menus->_templeInfo->GetComponentInChildren<TempleMenu>();
    ASSERT_TRUE(stamina);
    EXPECT_EQ(stamina->staminaText->text(), "Stamina: 37.5/100");
    temple->SetTitanIndex(4);  // an index the roster does not hold
    // Changing the index does not by itself promise a new text, so the menu is filled again by
    // hand. An index without a titan then gives the fixed text instead of a stamina.
    stamina->Fill();
    EXPECT_EQ(stamina->staminaText->text(), TempleMenu::NoTitan);
}

class UIBuildingCardTest : public PanelsFixture {};

// The store card rides along: it reports what it shows.
TEST_F(UIBuildingCardTest, ACardShowsItsTypeAndATapReportsItOnlyToListeners) {
    OpenVillage();
    shop->Activate();
    Frames(1);
    UIBuildingCard* workshop = nullptr;
    for (auto& card : shop->Cards())
        if (card->BuildingType() == BuildingType::Workshop) workshop = card.Get();
    ASSERT_TRUE(workshop);
    EXPECT_EQ(workshop->_buildingName->text(), "Workshop");
    EXPECT_EQ(workshop->_priceText->text(), "50");
    EXPECT_EQ(workshop->_buildingImage->sprite()->name, "BuildingWorkshop");
    const int clicks = OneShots(EventNames::Main_Click);
    // With its listeners removed, the card has nobody to report to, so the tap must neither play
    // the click nor bring up the purchase dialog.
    workshop->OnTappedCard.Clear();
    TapObject(workshop->gameObject());
    EXPECT_EQ(OneShots(EventNames::Main_Click), clicks) << "no listener, no sound";
    EXPECT_FALSE(Shown(&Confirm()));

    store->AddBuilding(BuildingType::Treasury, 2);
    store->Activate();
    UI::UIVillage::StoreCard& stored = *store->StoreCards().at(0).Get();
    EXPECT_EQ(stored._memberName->text(), "Treasury");
    std::pair<BuildingType, int> reported{};
    // Drops the listeners the card came with, leaving the test's own as the one that hears the
    // tap.
    stored.OnTappedBuilding.Clear();
    stored.OnTappedBuilding.Add([&reported](BuildingType type, int level) { reported = {type, level}; });
    TapObject(stored.gameObject());
    EXPECT_EQ(reported, (std::pair<BuildingType, int>{BuildingType::Treasury, 2}));
}

}  // namespace
}  // namespace village_test
