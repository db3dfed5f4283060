// The opponent search: its wait, the base list, the village's search button, the next-base
// buttons and the enemy panel of the battle screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "army/ShipStorage.h"
#include "campaign/BaseList.h"
#include "campaign/Campaign.h"
#include "campaign/EnemyBaseGenerator.h"
#include "campaign/EnemyInfo.h"
#include "campaign/GoToNextPlayerBase.h"
#include "campaign/OpenSceneSearchBase.h"
#include "campaign/SelectionEnemyScene.h"
#include "content/catalogues/Catalogues.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/config/Configs.h"
#include "tests/battle/flow/FlowFixture.h"

namespace {

using battle_test::FlowFixture;

// Plays the search for an opponent on top of the battle flow fixture, where a search component
// waits three seconds and then opens a scene drawn from a BaseList. The fixtures steer the setup
// through fields such as `scenes`, `withSearch` and `gameType`, which must be set before the base
// SetUp runs, because the scene and its assets are built in there. Tests then step frames or press
// buttons and read the active scene's name. The later fixtures reuse this pattern for the
// village's search button and for the enemy panel, which is fed by a generator that is kept idle.
class OpponentSearchTest : public FlowFixture {
protected:
    void SetUp() override {
        // Assigned before the base SetUp, which needs it while building the scene. `withSearch` is
        // read only when the lambda runs, so a derived fixture can still switch the search off.
        extraScene = [this] {
            for (const char* base : {"BaseA", "BaseB"}) runtime->world().RegisterScene(base, [](engine::Scene&) {});
            if (withSearch) {
                search = &engine::GameObject::Create("Search").AddComponent<SelectionEnemyScene>();
                search->secondsBeforeLoading = 3;
            }
        };
        FlowFixture::SetUp();
    }
    Scriptables::AssetList Assets() override {
        auto assets = FlowFixture::Assets();
        bases = std::make_shared<BaseList>();
        // Takes `scenes` as it stands during SetUp; changing the vector after that is too late for
        // the registered list.
        bases->scenesBasePlayer = scenes;
        assets.push_back(bases);
        return assets;
    }
    std::string Scene() { return runtime->world().GetActiveScene().name(); }

    std::vector<std::string> scenes{"BaseA", "BaseB"};
    std::shared_ptr<BaseList> bases;
    bool withSearch = true;
    SelectionEnemyScene* search = nullptr;
};

TEST_F(OpponentSearchTest, TheSearchOpensABaseAfterItsSecondsOfGameTime) {
    // 178 frames at 60 a second stay just under three seconds; the three frames that follow carry
    // the wait past its end.
    Frames(60 * 3 - 2);
    EXPECT_EQ(Scene(), "Battle");
    Frames(3);
    EXPECT_THAT(Scene(), ::testing::AnyOf("BaseA", "BaseB"));
}

TEST_F(OpponentSearchTest, TheWaitRunsOnGameTime) {
    engine::Time::SetTimeScale(2.0f);
    // At double speed three seconds of game time pass in 90 frames. On unscaled time these 92
    // frames would be only about half the wait, and the scene would still be the battle.
    Frames(60 * 3 / 2 + 2);
    // The time scale is global to the engine, so it is put back to normal here.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_THAT(Scene(), ::testing::AnyOf("BaseA", "BaseB"));
}

TEST_F(OpponentSearchTest, CancellingGoesHome) {
    search->CancelSearch();
    Frames(1);
    EXPECT_EQ(Scene(), "StartScene");
}

TEST_F(OpponentSearchTest, EveryBaseOfTheListComesUpAndTheDrawFollowsTheSeed) {
    std::vector<std::string> first, second;
    for (auto* draws : {&first, &second}) {
        // Starting both series from one seed is what makes them comparable; twenty draws give each
        // of the two names ample chance to appear.
        engine::Random::InitState(5);
        for (int i = 0; i < 20; ++i) draws->push_back(bases->GetBaseWithList());
    }
    EXPECT_EQ(first, second);
    EXPECT_THAT(first, ::testing::Contains("BaseA"));
    EXPECT_THAT(first, ::testing::Contains("BaseB"));
}

TEST_F(OpponentSearchTest, NextVillageFiresOncePerPressAndKeepsTheSelection) {
    // Set to a known value first, so the later check can show that moving to the next base leaves
    // it alone.
    GameStartType::SetSavedGameType(GameType::Training);
    auto& buttons = engine::GameObject::Create("Next").AddComponent<GoToNextPlayerBase>();
    buttons.NextPlayer();
    EXPECT_EQ(analytics->Fired("Next village"), 1);
    Frames(1);
    EXPECT_THAT(Scene(), ::testing::AnyOf("BaseA", "BaseB"));
    EXPECT_EQ(GameStartType::SavedGameType(), GameType::Training);
    // The first component went away with the scene it was in, so the new scene needs its own.
    auto& again = engine::GameObject::Create("Next").AddComponent<GoToNextPlayerBase>();
    again.NextPlayer();
    again.NextPlayer();
    // Two presses without a frame between them both count, on top of the one from before the scene
    // change.
    EXPECT_EQ(analytics->Fired("Next village"), 3);
    again.CancelSearch();
    Frames(1);
    EXPECT_EQ(Scene(), "StartScene");
}

class EmptyBaseListTest : public OpponentSearchTest {
protected:
    void SetUp() override {
        // Emptied before the base SetUp, so the BaseList is registered with nothing to draw from.
        scenes.clear();
        OpponentSearchTest::SetUp();
    }
};

TEST_F(EmptyBaseListTest, AnEmptyListLogsAnErrorAndGoesHome) {
    Frames(60 * 3 + 2);
    EXPECT_EQ(Scene(), "StartScene");
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[BaseList]"), 1);
}

class SearchButtonTest : public OpponentSearchTest {
protected:
    void SetUp() override {
        // Without this, the three-second search would run in the background and could change the
        // scene during a test.
        withSearch = false;
        OpponentSearchTest::SetUp();
        ShipStorage::CreateStore();
        ShipStorage::Ships().Value() = {std::make_shared<Ship>(6), std::make_shared<Ship>(6)};
        auto& object = engine::UI::CreateUIObject("Search");
        // The object stays inactive while it is put together, so the search component has its ship
        // storage before it first becomes active.
        object.SetActive(false);
        button = &object.AddComponent<engine::Button>();
        ships = &engine::GameObject::Create("Ships").AddComponent<ShipStorage>();
        object.AddComponent<OpenSceneSearchBase>()._shipStorage = ships;
        object.SetActive(true);
        Frames(1);
    }
    engine::Button* button = nullptr;
    ShipStorage* ships = nullptr;
};

TEST_F(SearchButtonTest, WorksOnlyWhileAShipCarriesASquadAndKeepsACampaignSelection) {
    EXPECT_FALSE(button->enabled());
    // Loads only the second of the two ships: one ship with a squad is enough to open the search.
    ShipStorage::Ships().Value()[1]->SetUnit(UnitAndLevel(UnitType::Pirate, 0), 3);
    EXPECT_FALSE(button->enabled());  // until the ships are saved
    ships->Save();
    EXPECT_TRUE(button->enabled());
    // Stored before the press, so the checks after the scene change show that searching overwrites
    // neither the type nor the map index.
    GameStartType::SetSavedGameType(GameType::Campaign);
    GameStartType::SetCampaignMapIndex(4);
    button->Press();
    Frames(1);
    EXPECT_EQ(Scene(), "SelectionEnemy");
    EXPECT_EQ(GameStartType::SavedGameType(), GameType::Campaign);
    EXPECT_EQ(GameStartType::CampaignMapIndex(), 4);
}

class EnemyInfoTest : public FlowFixture {
protected:
    void SetUp() override {
        extraScene = [this] {
            auto& generatorObject = engine::GameObject::Create("EnemyBaseGenerator");
            // The generator is inactive and told not to generate on start, so it builds no base of
            // its own and its event fires only when a test invokes it.
            generatorObject.SetActive(false);
            generator = &generatorObject.AddComponent<EnemyBaseGenerator>();
            generator->_generateOnStart = false;
            auto& panel = engine::UI::CreateUIObject("EnemyInfo");
            info = &panel.AddComponent<EnemyInfo>();
            info->_enemyBaseGenerator = generator;
            info->_enemyName = &engine::UI::CreateUIObject("Name", &panel.transform()).AddComponent<engine::Text>();
            info->_enemyPower = &engine::UI::CreateUIObject("Power", &panel.transform()).AddComponent<engine::Text>();
            info->_elementImage = &engine::UI::CreateUIObject("Element", &panel.transform()).AddComponent<engine::Image>();
        };
        FlowFixture::SetUp();
    }
    Scriptables::AssetList Assets() override {
        auto assets = FlowFixture::Assets();
        assets.push_back(content::MakeSpriteList());
        return assets;
    }
    std::string Name() const { return info->_enemyName->text(); }

    EnemyBaseGenerator* generator = nullptr;
    EnemyInfo* info = nullptr;
};

TEST_F(EnemyInfoTest, ARaidNamesARandomOpponentFromTheTable) {
    // The draw is random, so the test asks only that the shown name is somewhere in the table.
    const auto& names = Configs::Instance().EnemyNames();
    EXPECT_THAT(names, ::testing::Contains(Name()));
}

TEST_F(EnemyInfoTest, ShowsThePowerAndElementTheGeneratorReports) {
    // Invoking the event by hand stands in for a finished generation, which ties the panel to the
    // reported pair and not to a real base.
    generator->OnEnemyBaseGenerated.Invoke(std::make_pair(412, UnitElement::Fire));
    EXPECT_EQ(info->_enemyPower->text(), "412");
    EXPECT_TRUE(info->_elementImage->sprite());
}

class TrainingEnemyInfoTest : public EnemyInfoTest {
protected:
    void SetUp() override {
        // The game type comes before the base SetUp because the panel picks its name while the
        // scene starts.
        gameType = GameType::Training;
        EnemyInfoTest::SetUp();
    }
};

TEST_F(TrainingEnemyInfoTest, ATrainingBattleNamesThePlayer) { EXPECT_EQ(Name(), profile->PlayerName().Value()); }

class CampaignEnemyInfoTest : public EnemyInfoTest {
protected:
    void SetUp() override {
        gameType = GameType::Campaign;
        // The same index is used in the test to look up the expected village, so the two have to
        // change together.
        campaignIndex = 3;
        EnemyInfoTest::SetUp();
    }
};

TEST_F(CampaignEnemyInfoTest, AMissionNamesItsVillage) { EXPECT_EQ(Name(), Campaign::GetMap(3)->name); }

class TutorialEnemyInfoTest : public EnemyInfoTest {
protected:
    void SetUp() override {
        gameType = GameType::Tutorial;
        EnemyInfoTest::SetUp();
    }
};

TEST_F(TutorialEnemyInfoTest, ATutorialBattleNamesARandomOpponent) {
    EXPECT_THAT(Configs::Instance().EnemyNames(), ::testing::Contains(Name()));
    // Tells this case apart from training, where the panel shows the player's own name.
    EXPECT_NE(Name(), profile->PlayerName().Value());
}

}  // namespace
