// The village editor's scene played through the input feed: the palettes place members, a tap
// selects and marks one, drags move it, W adds walls (not while a field is being typed in), the
// selection panel names, levels and removes it, the random-squad panel sets its unit types and
// the power labels add up what they are asked to.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/tools/EditorScene.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "foundation/sound/EventNames.h"
#include "tests/village/VillageSceneFixture.h"
#include "tools/editor/VillageEditorExecutor.h"
#include "village/PowerCalculator.h"

namespace {

using namespace VillageEditor;

// Runs the editor in its built scene, so the cards, buttons and fields the tests tap are the ones
// BuildVillageEditor makes. Tests act mostly through the input helpers, then read the outcome from
// the village, the panel and the log.
class VillageEditorControlsTest : public village_test::VillageSceneFixture {
protected:
    // The scene's builder has to be registered before LoadScene can find it by name, and the three
    // frames run before the executor is looked up. The controller and panel pointers are taken
    // from the executor, so the assertion on it stands ahead of them.
    void SetUp() override {
        VillageSceneFixture::SetUp();
        Boot(false);
        BootScene();
        runtime->world().RegisterScene("VillageEditor", [](engine::Scene&) { content::tools::BuildVillageEditor(); });
        engine::SceneManager::LoadScene("VillageEditor");
        Frames(3);
        editor = engine::GameObject::Find("VillageEditorExecutor")->GetComponent<VillageEditorExecutor>();
        ASSERT_TRUE(editor);
        c = editor->_controller.Get();
        panel = editor->_selectedMember.Get();
    }
    // Fetched anew at each call, since Create gives the editor another village; a reference kept
    // across that would still mean the old one.
    Village& Working() { return *editor->village(); }
    int Walls() { return static_cast<int>(Working().WallsData().size()); }
    // rfind from position 0 can match only at the very beginning, so this is a prefix test. It
    // looks through all the lines kept so far, not just those of the last step.
    bool Logged(const std::string& prefix) const {
        return std::any_of(log.lines.begin(), log.lines.end(), [&](const auto& l) { return l.second.rfind(prefix, 0) == 0; });
    }

    VillageEditorExecutor* editor = nullptr;
    VillageEditorController* c = nullptr;
    VillageEditorSelectedMember* panel = nullptr;
};

TEST_F(VillageEditorControlsTest, ThePalettesHoldTheirListsAndATapPlacesAtNoCost) {
    // An assertion, not an expectation, because the loop below indexes the cards by the table's
    // positions.
    ASSERT_EQ(editor->_storage->Cards().size(), VillageEditorStorage::Buildings().size());
    for (std::size_t i = 0; i < VillageEditorStorage::Buildings().size(); ++i)
        EXPECT_EQ(editor->_storage->Cards()[i]->BuildingAndLevel(), std::make_pair(VillageEditorStorage::Buildings()[i], 0));
    ASSERT_EQ(editor->_units->Cards().size(), 10u);
    EXPECT_EQ(editor->_props->Cards().size(), VillageEditorProps::Props().size());
    EXPECT_EQ(editor->_props->Cards().back()->PropType(), PropType::BarricadePikev2);

    const int boards = profile->Boards().Value();
    TapObject(editor->_storage->Cards()[0]->gameObject());
    ASSERT_EQ(Working().BuildingsData().size(), 1u);
    EXPECT_EQ(Working().BuildingsData()[0]->BuildingType(), BuildingType::Barracks);
    EXPECT_TRUE(Logged("[Editor] added Barracks lvl 0 at ("));
    EXPECT_EQ(profile->Boards().Value(), boards) << "the editor charges nothing";
    EXPECT_EQ(editor->_storage->Cards().size(), 7u) << "the cards are matched again, not added to";

    // Card 3 yields the Skeleton squad. The random squad is not in SquadsData, which stays at 1,
    // but it does count as a member: one building, one squad and one random squad make 3.
    TapObject(editor->_units->Cards()[3]->gameObject());
    TapObject(editor->_units->_addRandomizedUnit->gameObject());
    ASSERT_EQ(Working().SquadsData().size(), 1u);
    EXPECT_EQ(Working().SquadsData()[0]->UnitType(), UnitType::Skeleton);
    EXPECT_EQ(Working().VillageMembers().size(), 3u) << "and a random squad";
}

TEST_F(VillageEditorControlsTest, ATapSelectsAndMarksAndTheSameTapAgainOnlyRemarks) {
    auto hall = Working().AddBuildingAt(0, BuildingType::TownHall, Vector3(0, 0, 0));
    // Collects one entry per selection event, so the repeated tap on the same member can be
    // counted even though the selection does not change.
    std::vector<Member> told;
    c->OnMemberSelected.Add([&](const Member& m) { told.push_back(m); });
    TapMember(hall);
    ASSERT_EQ(c->SelectedMember(), hall);
    ASSERT_TRUE(c->Marker());
    EXPECT_EQ(&c->Marker()->transform().parent()->gameObject(), hall->Visualization());
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(panel->_buildingName->text(), VillageEditorSelectedMember::Title(*hall));
    EXPECT_FALSE(editor->_touchReceiver->CanRotate) << "a drag moves the selection, not the camera";
    const int clicks = OneShots(EventNames::Click_Building);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show; this
    // is how the test tells a new marker from the old one being kept.
    engine::Ref<engine::GameObject> first(*c->Marker());

    TapMember(hall);
    EXPECT_EQ(told.size(), 2u);
    EXPECT_FALSE(first) << "the marker is made anew";
    EXPECT_TRUE(c->Marker());
    EXPECT_EQ(OneShots(EventNames::Click_Building), clicks) << "no punch, no sound for the same member";

    TapWorld(Vector3(-10, 0, 0));
    EXPECT_FALSE(c->SelectedMember());
    EXPECT_FALSE(Shown(panel));
    EXPECT_TRUE(editor->_touchReceiver->CanRotate);
}

TEST_F(VillageEditorControlsTest, ADragFarFromTheSelectionClearsItAndOneOnTheModelMovesIt) {
    auto hall = Working().AddBuildingAt(0, BuildingType::TownHall, Vector3(0, 0, 0));
    TapMember(hall);
    DragWorld({Vector3(-10, 0, 0), Vector3(-10, 0, 5)});
    EXPECT_FALSE(c->SelectedMember()) << "begun on empty ground far away";

    TapMember(hall);
    // y = 1 starts the drag on the model instead of the ground. Five units along x bring the hall,
    // placed at the origin, to cell (1, 0).
    DragWorld({Vector3(0, 1, 0), Vector3(2.5f, 1, 0), Vector3(5, 1, 0)});
    EXPECT_EQ(hall->Position(), Utility::IntVector2(1, 0));
    EXPECT_FALSE(c->IsDragging());
    EXPECT_FALSE(c->DraggedBuilding());
}

TEST_F(VillageEditorControlsTest, HoldingWAddsAWallAFrameButNotWhileAFieldIsTypedIn) {
    HoldKey(engine::KeyCode::W, 10);
    EXPECT_EQ(Walls(), 10);
    EXPECT_TRUE(Logged("[Editor] added Wall lvl 0 at ("));

    TapObject(editor->_nameFile->gameObject());
    // Without focus the next five frames of W would bring the count to 15, so the focus is settled
    // first.
    ASSERT_TRUE(editor->_nameFile->isFocused());
    HoldKey(engine::KeyCode::W, 5);
    EXPECT_EQ(Walls(), 10) << "W is a letter while typing";
}

TEST_F(VillageEditorControlsTest, ThePanelTitlesAndLevelsEachKindAsFarAsItsTableAllows) {
    // Levels count from 0 and -1 means still under construction, while titles show level + 1: the
    // squad at 9 reads "Lvl 10".
    auto building = Working().AddBuilding(-1, BuildingType::Treasury);
    auto squad = Working().AddSquad(9, UnitType::Pirate);
    auto random = Working().AddRandomizedSquad(0);
    auto prop = Working().AddProp(PropType::Altar);
    const std::string treasury = Configs::Instance().GetBuildingConfig(BuildingType::Treasury, 0).name;
    struct Case {
        Member member;
        std::string title;
        bool up, down, levels;
    };
    // The building at -1 and the random squad at 0 are at their lowest and can only go up; the
    // squad at 9 is at its highest and can only go down. The prop has no levels, so its buttons
    // are hidden and whether they can be pressed is not checked.
    const Case cases[] = {
        {building, treasury + " (Under construction)", true, false, true},
        {squad, "Pirate (Lvl 10)", false, true, true},
        {random, "Random Squad Lvl 1", true, false, true},
        {prop, "Prop Altar", false, false, false},
    };
    for (const Case& k : cases) {
        c->SelectMember(k.member);
        EXPECT_EQ(panel->_buildingName->text(), k.title);
        EXPECT_EQ(panel->_upgradeButton->gameObject().activeSelf(), k.levels) << k.title;
        EXPECT_EQ(panel->_infoButton->gameObject().activeSelf(), k.levels) << k.title;
        if (k.levels) {
            EXPECT_EQ(panel->_upgradeButton->interactable(), k.up) << k.title;
            EXPECT_EQ(panel->_downgradeButton->interactable(), k.down) << k.title;
        }
    }
    c->SelectMember(building);
    TapButton(panel->_upgradeButton);
    EXPECT_EQ(building->Level(), 0);
    EXPECT_EQ(panel->_buildingName->text(), treasury + " (Lvl 1)");
    c->SelectMember(squad);
    TapButton(panel->_downgradeButton);
    EXPECT_EQ(squad->Level(), 8);

    // The squad is still selected from the downgrade, so it is the one removed.
    TapButton(panel->_removeButton);
    EXPECT_FALSE(c->SelectedMember()) << "the removal clears the selection";
    EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(Working().SquadsData().size(), 0u);
}

TEST_F(VillageEditorControlsTest, TheRandomSquadPanelSetsTypesAndKeepsThemWhenAllAreOff) {
    auto random = Working().AddRandomizedSquad(0);
    random->SetUnitTypes({UnitType::Pirate, UnitType::Militia});
    c->SelectMember(random);
    TapButton(panel->_infoButton);
    InfoRandomSquad& info = *panel->_uiRandomInfo;
    ASSERT_TRUE(Shown(&info));
    EXPECT_TRUE(info.ToggleOf(UnitType::Pirate)->isOn());
    EXPECT_FALSE(info.ToggleOf(UnitType::Sailor)->isOn());

    // Every offered type is switched off and the panel is then deactivated directly, without its
    // Close button. The empty choice is not taken over: the squad keeps its types and one editor
    // warning is logged.
    for (UnitType type : InfoRandomSquad::AvaliableUnits()) info.ToggleOf(type)->SetIsOn(false);
    info.gameObject().SetActive(false);
    EXPECT_EQ(random->UnitTypes(), (std::vector<UnitType>{UnitType::Pirate, UnitType::Militia}))
        << "the campaign drops a squad without types";
    const auto warnings = log.Of(engine::LogType::Warning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) { return w.rfind("[Editor]", 0) == 0; }), 1);

    // Refills the toggles from the squad, so Pirate and Militia are on again. Adding Centurion,
    // then Sailor, and dropping Pirate leaves three types; Sailor comes out first, so the order of
    // the taps does not matter.
    info.UpdateInfoInMenu(random);
    TapObject(info.ToggleOf(UnitType::Centurion)->gameObject());
    TapObject(info.ToggleOf(UnitType::Sailor)->gameObject());
    info.ToggleOf(UnitType::Pirate)->SetIsOn(false);
    TapButton(info.transform().Find("Close")->gameObject().GetComponent<engine::Button>());
    EXPECT_EQ(random->UnitTypes(), (std::vector<UnitType>{UnitType::Sailor, UnitType::Militia, UnitType::Centurion}))
        << "in the palette's order";
}

TEST_F(VillageEditorControlsTest, ThePowerLabelsCountWhatTheyAreAskedAndANewVillageReachesEveryPart) {
    Working().AddBuilding(2, BuildingType::TownHall);
    Working().AddBuilding(0, BuildingType::Wall);
    Working().AddSquad(3, UnitType::Pirate);
    Working().AddRandomizedSquad(5);
    Frames(1);
    ASSERT_EQ(editor->_armyPower.size(), 3u);
    // The random squad is absent here because the labels leave it out. The expected values are
    // squads alone, buildings alone and both together, in the order of the labels.
    const PowerCalculator::UnitPairs squads{{UnitType::Pirate, 3}};
    const auto buildings = Working().BuildingsAndLevels();
    const int expected[] = {PowerCalculator::GetIslandPower(squads, PowerCalculator::BuildingPairs{}),
                            PowerCalculator::GetIslandPower(PowerCalculator::UnitPairs{}, buildings),
                            PowerCalculator::GetIslandPower(squads, buildings)};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(editor->_armyPower[i]->textMesh->text(), std::to_string(expected[i])) << i;

    // Holding the old village keeps it alive, so the new one cannot reuse its address and compare
    // equal by chance.
    auto old = editor->village();
    c->SelectMember(Working().SquadsData()[0]);
    TapButton(editor->_create);
    EXPECT_NE(editor->village(), old);
    EXPECT_FALSE(c->SelectedMember()) << "the old selection went with its village";
    // Each part keeps its own pointer to the village; one that was not updated would go on working
    // with the old one.
    for (const std::shared_ptr<Village>* given : {&c->Village, &editor->_storage->Village, &editor->_units->Village,
                                                  &editor->_props->Village, &panel->Village, &editor->_armyPower[2]->Village})
        EXPECT_EQ(*given, editor->village());
    Frames(1);
    EXPECT_EQ(editor->_armyPower[2]->textMesh->text(), "0");
}

}  // namespace
