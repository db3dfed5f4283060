// The home scene as the game builds it: its parts and their links, what the draw list holds as
// the strip slides, the campaign stand-in and the level track over the screens, the name change
// through taps and typing, the opponent search stand-in, and the tour's screen check.
#include <gtest/gtest.h>

#include <set>

#include "army/CardCollectionController.h"
#include "army/ChestButton.h"
#include "content/shell/ShellArt.h"
#include "content/shell/ShellTour.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/DrawListBuilder.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "tests/foundation/loading/LoadingFixture.h"
#include "ui/Alert.h"
#include "ui/Alerts.h"
#include "ui/BottomBar.h"
#include "ui/Header.h"
#include "ui/PlayButtonHolder.h"
#include "ui/ScreenAvoider.h"
#include "ui/ScreensScroll.h"
#include "ui/UIChangePlayerName.h"
#include "shop/UIChestDrop.h"
#include "shop/UIExchangeResource.h"
#include "village/StoreController.h"
#include "village/VillageUpgrades.h"
#include "village/ui/UIVillageManager.h"

namespace atoll_test {
namespace {

using content::shell::Screens;

// Boots the game through the loading fixture until the home scene is active, then drives it with
// taps, typed input and direct calls and reads the result back from the live objects. Parts are
// reached by their path: Find sees what is active, while transform().Find also reaches what is
// still hidden, so a null from Find doubles as the check that a dialog is closed. Taps and slides
// take frames, so a test has to run enough of them before it looks. ScreensDrawn judges visibility
// from a draw list built on the spot, not from the flags of the screens.
class HomeSceneTest : public LoadingFixture {
protected:
    void SetUp() override {
        // The hook has to be set before Start(), and the accepted consent lets loading run on to
        // the home scene without a tap.
        beforeFirstFrame = [] { engine::PlayerPrefs::SetInt(LoadingScreen::PrivacyAcceptedKey, 1); };
        Start();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a scene
        // that never came up.
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "StartScene"; }));
        Frames(2);
    }
    // Gives null for an object that is hidden as well as for one that does not exist.
    engine::GameObject* Find(const std::string& path) { return engine::UIScript::Find(path); }
    ScreensScroll& Strip() { return ScreensScroll::Instance(); }
    Header& TheHeader() { return *Find("StartCanvas/Header")->GetComponent<Header>(); }
    // A failed assertion leaves only this helper: the frames are skipped, the failure is recorded
    // and the calling test goes on.
    void TapAt(const std::string& path) {
        ASSERT_TRUE(engine::UIScript::Tap(path)) << path;
        Frames(8);  // the press animation plays out before the click
    }
    // The screens whose colour is in the frame's draw list; the village's is its camera's picture.
    std::set<int> ScreensDrawn() {
        // The list is built from the state as it stands, without stepping a frame, so a test can
        // look in the middle of a slide.
        engine::FrameDrawList list;
        engine::DrawListBuilder::Build(list);
        std::set<int> drawn;
        // A screen is recognised by the exact colour of its vertices, so the colours in the
        // shell's table must differ from each other and from other UI colours in view. The village
        // is left out here because it is recognised by its picture below.
        for (const auto& v : list.uiVertices)
            for (int k = 0; k < content::shell::ScreenCount; ++k)
                if (k != ScreensScroll::villageScreenIndex && v.color == Screens[k].colour) drawn.insert(k);
        // The texture's name is the link here: renaming the village camera's target would make the
        // village vanish from the result.
        for (const auto& b : list.uiBatches)
            if (b.renderTexture && b.renderTexture->name == "VillageView") drawn.insert(ScreensScroll::villageScreenIndex);
        return drawn;
    }
};

TEST_F(HomeSceneTest, TheScreensBarsAndBadgesAreLinkedAsTheShellExpects) {
    ScreensScroll& strip = Strip();
    ASSERT_EQ(strip.ScreenCount(), 5);
    for (int k = 0; k < 5; ++k) {
        // The strip's order must be that of the shell's table, since a screen's index is used for
        // both.
        const engine::GameObject& screen = strip.Screens()[static_cast<std::size_t>(k)]->gameObject();
        EXPECT_EQ(screen.name(), Screens[k].name);
        // Without overrideSorting a nested canvas would take its sorting from the canvas above it.
        EXPECT_TRUE(screen.GetComponent<engine::Canvas>() && screen.GetComponent<engine::Canvas>()->overrideSorting);
        EXPECT_NE(screen.GetComponent<engine::GraphicRaycaster>(), nullptr);
    }
    EXPECT_EQ(strip.CurrentScreenIndex(), 2);
    EXPECT_EQ(TheHeader().CurrentMode(), Header::Mode::Standard);
    auto* avoider = Find("StartCanvas/Header/LevelPanel")->GetComponent<ScreenAvoider>();
    ASSERT_NE(avoider, nullptr);
    EXPECT_EQ(avoider->avoidedScreenIndex, 4);

    const BottomBar& bar = *Find("StartCanvas/BottomBar")->GetComponent<BottomBar>();
    ASSERT_EQ(bar.buttons.size(), 5u);
    // Pins the ids by position: button 3 must give "bottombar.3".
    for (int k = 0; k < 5; ++k) EXPECT_EQ(bar.buttons[static_cast<std::size_t>(k)].IdFiller->GetId(), "bottombar." + std::to_string(k));

    const Alerts& alerts = *Find("StartCanvas/Alerts")->GetComponent<Alerts>();
    // Listed in the order of AlertType. The loop ties list position, enum value and owner
    // together, so other tests may index the list directly: 4 is the badge under ArmyTab, 7 the
    // one under Store.
    const char* owners[] = {"LevelPanel", "Shop", "Army", "Village", "ArmyTab", "TextureView", "Build", "Store"};
    ASSERT_EQ(alerts.alerts.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const Alert& badge = *alerts.alerts[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<int>(badge.alertType), i);
        EXPECT_EQ(badge.transform().parent()->gameObject().name(), owners[i]) << i;
        EXPECT_FALSE(badge.Shown()) << "a fresh install shows no badge: " << i;
    }
}

TEST_F(HomeSceneTest, AFinishedUpgradeRaisesTheVillageTabUntilItIsTapped) {
    const Alerts& alerts = *Find("StartCanvas/Alerts")->GetComponent<Alerts>();
    ASSERT_TRUE(Scriptables::Has<VillageUpgrades>());
    // Raising the event by hand replaces a real upgrade and its waiting time. No member is passed,
    // so the listeners have to cope with null.
    Scriptables::GetScriptable<VillageUpgrades>()->OnMemberUpgraded.Invoke(nullptr);
    EXPECT_TRUE(alerts.IsShown(AlertType::VillageGeneral));
    ASSERT_NE(Find("StartCanvas/BottomBar/Buttons/Village/Badge"), nullptr);
    // The tap itself must clear the badge; the slide to the village need not have ended yet.
    TapAt("StartCanvas/BottomBar/Buttons/Village");
    EXPECT_FALSE(alerts.IsShown(AlertType::VillageGeneral));
}

TEST_F(HomeSceneTest, TheVillageIsScreenThreeWithItsCameraItsDialogsAndItsBadges) {
    engine::GameObject* village = Find("StartCanvas/Screens/Village/VillageScreen");
    ASSERT_NE(village, nullptr);
    auto& menus = *village->transform().Find("Menus")->gameObject().GetComponent<UI::UIVillage::UIVillageManager>();
    // The camera draws into the screen's picture, and only while the village is in view.
    engine::GameObject* rig = Strip().villageCamera.Get();
    ASSERT_NE(rig, nullptr);
    EXPECT_FALSE(rig->activeSelf());
    // The rig is still inactive, so the search has to be told to include inactive objects.
    auto* camera = rig->GetComponentInChildren<engine::Camera>(true);
    ASSERT_TRUE(camera && camera->targetTexture);
    // Compared by identity: an equal but separate texture would leave the screen showing a picture
    // that the camera does not draw.
    EXPECT_EQ(Find("StartCanvas/Screens/Village/View")->GetComponent<engine::RawImage>()->renderTexture, camera->targetTexture);

    // One exchange dialog, over every screen, leading to the shop screen; the name dialog and the
    // level track are the village menus' too.
    auto* exchange = dynamic_cast<UIExchangeResource*>(menus._exchangeResourceMenu.Get());
    // The menus hold the dialog under a wider type, so the cast also proves which dialog is
    // linked.
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->transform().parent()->gameObject().name(), "Overlays");
    EXPECT_EQ(exchange->_screensScroll.Get(), &Strip());
    // The dialog is hidden at this point, so it is reached through the canvas's transform.
    EXPECT_EQ(Find("StartCanvas")->transform().Find("Overlays/NameDialog")->gameObject().GetComponent<UI::UIChangePlayerName>()->_exchangeResource.Get(),
              exchange);
    EXPECT_EQ(menus._changePlayerName.Get(), &Find("StartCanvas")->transform().Find("Overlays/NameDialog")->gameObject());
    EXPECT_EQ(menus._progressVisualizer.Get(), &Find("StartCanvas")->transform().Find("Overlays/ProgressTrack")->gameObject());

    TapAt("StartCanvas/BottomBar/Buttons/Village");
    // Long enough for the slide to end and the strip to rest on the village.
    Frames(40);
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_EQ(engine::Camera::main(), camera);

    // A building put into the store raises the store button's badge with the count.
    const Alerts& alerts = *Find("StartCanvas/Alerts")->GetComponent<Alerts>();
    menus._storeController->AddBuilding(BuildingType::Treasury, 0);
    EXPECT_TRUE(alerts.IsShown(AlertType::VillageStorage));
    // The badge's text is the number of stored buildings, one after a single AddBuilding.
    EXPECT_EQ(alerts.alerts[7]->text->text(), "1");
    EXPECT_EQ(alerts.alerts[7]->transform().parent(), &village->transform().Find("LowerButtons/Store")->gameObject().transform());
}

TEST_F(HomeSceneTest, TheArmyStoresFeedThePlayButtonsAndTheCardBadges) {
    // A fresh fleet has its Pirate aboard: the campaign opens, the raid waits for level 5.
    EXPECT_EQ(Find("StartCanvas/Screens/Main/PlayRaid")->GetComponent<PlayButtonHolder>()->BoundAction(),
              PlayButtonHolder::Action::LevelTip);
    EXPECT_EQ(Find("StartCanvas/Screens/Main/PlayCampaign")->GetComponent<PlayButtonHolder>()->BoundAction(),
              PlayButtonHolder::Action::LoadBattleScene);
    TapAt("StartCanvas/Screens/Main/PlayCampaign");
    EXPECT_NE(Find("StartCanvas/CampaignScreen"), nullptr);
    TapAt("StartCanvas/CampaignScreen/Close");
    EXPECT_EQ(Find("StartCanvas/CampaignScreen"), nullptr);

    const Alerts& alerts = *Find("StartCanvas/Alerts")->GetComponent<Alerts>();
    // The card list, hidden behind the chests tab.
    engine::Transform* list = Find("StartCanvas")->transform().Find("Screens/Army/CardScreen/Ships/CardList");
    ASSERT_NE(list, nullptr);
    // Cards can be added while the list is hidden, and the badges must still hear of it. Two
    // Pirate cards raise both the card badge and the general one, and badge 4 counts cards, so it
    // reads "2".
    list->gameObject().GetComponent<CardCollectionController>()->AddCard(UnitType::Pirate, 2);
    EXPECT_TRUE(alerts.IsShown(AlertType::NewUnitCard));
    EXPECT_TRUE(alerts.IsShown(AlertType::CardsGeneral));
    EXPECT_EQ(alerts.alerts[4]->text->text(), "2");
}

TEST_F(HomeSceneTest, TheShopsChestTilesOpenIntoTheCardScreensDropWindow) {
    engine::Transform* drop = Find("StartCanvas")->transform().Find("Overlays/CardPopups/ChestDrop");
    ASSERT_NE(drop, nullptr);
    engine::Transform* tiles = Find("StartCanvas")->transform().Find("Screens/Shop/ShopScreen/Scroll/Content/Chests/Tiles");
    ASSERT_NE(tiles, nullptr);
    int linked = 0;
    for (engine::Transform* tile : tiles->children())
        for (const auto* chest : tile->gameObject().GetComponentsInChildren<ChestButton>(true)) {
            EXPECT_EQ(chest->_droppedListUnits.Get(), drop->gameObject().GetComponent<UI::UIShop::UIChestDrop>()) << tile->gameObject().name();
            ++linked;
        }
    // Keeps the loop from passing on an empty row of tiles.
    EXPECT_EQ(linked, 3);
}

TEST_F(HomeSceneTest, TheDrawListHoldsTheScreenInViewAndBothScreensOfASlide) {
    EXPECT_EQ(ScreensDrawn(), (std::set<int>{2}));
    TapAt("StartCanvas/BottomBar/Buttons/Village");
    EXPECT_TRUE(Strip().IsMoving());
    // The tap has already run 8 frames and the slide must still be under way. A much longer wait
    // in TapAt, or a much shorter slide, would break this line.
    EXPECT_EQ(ScreensDrawn(), (std::set<int>{2, 3}));
    Frames(40);
    EXPECT_EQ(ScreensDrawn(), (std::set<int>{3}));
    EXPECT_EQ(TheHeader().CurrentMode(), Header::Mode::Village);
}

TEST_F(HomeSceneTest, TheCampaignStandInCoversTheScreensUntilTheLevelPanelOpensTheTrack) {
    EXPECT_EQ(Find("StartCanvas/CampaignScreen"), nullptr) << "hidden at first";
    engine::GameObject& campaign = Find("StartCanvas")->transform().Find("CampaignScreen")->gameObject();
    campaign.SetActive(true);  // what the campaign Play button does once a squad is aboard
    EXPECT_EQ(TheHeader().CurrentMode(), Header::Mode::Campaign);
    // A covered screen has its canvas turned off, which takes it out of the draw list while its
    // object stays active.
    EXPECT_FALSE(Strip().ScreenCanvasEnabled(2));
    // One tap does two things: it closes the campaign and opens the track. The header returns to
    // its standard mode, yet the screen below stays off because a new cover has taken over.
    TapAt("StartCanvas/Header/LevelPanel");
    EXPECT_FALSE(campaign.activeSelf());
    EXPECT_EQ(TheHeader().CurrentMode(), Header::Mode::Standard);
    ASSERT_NE(Find("StartCanvas/Overlays/ProgressTrack"), nullptr);
    EXPECT_FALSE(Strip().ScreenCanvasEnabled(2)) << "the track covers the screen now";
    EXPECT_EQ(ScreensDrawn(), std::set<int>{});
    TapAt("StartCanvas/Overlays/ProgressTrack/Close");
    EXPECT_EQ(Find("StartCanvas/Overlays/ProgressTrack"), nullptr);
    // Both must return: with the canvas alone the screen would be drawn but would not answer taps.
    EXPECT_TRUE(Strip().ScreenCanvasEnabled(2));
    EXPECT_TRUE(Strip().ScreenRaycasterEnabled(2));
}

TEST_F(HomeSceneTest, ANameTypedIntoTheDialogFromTheProfileScreenBecomesThePlayersName) {
    TapAt("StartCanvas/BottomBar/Buttons/Profile");
    Frames(40);
    TapAt("StartCanvas/Screens/Profile/ChangeName");
    ASSERT_NE(Find("StartCanvas/Overlays/NameDialog"), nullptr);
    // The field needs the tap first, so that it has the focus when the typed text arrives.
    TapAt("StartCanvas/Overlays/NameDialog/Box/NameInput");
    engine::InputFeed::Text("Marlinn");
    // Takes the second "n" off again, leaving "Marlin". The frame before KeyUp lets the press be
    // seen before it is released.
    engine::InputFeed::KeyDown(engine::KeyCode::Backspace);
    Frames(1);
    engine::InputFeed::KeyUp(engine::KeyCode::Backspace);
    Frames(1);
    EXPECT_EQ(Find("StartCanvas/Overlays/NameDialog/Box/NameInput/Text")->GetComponent<engine::Text>()->text(), "Marlin");
    TapAt("StartCanvas/Overlays/NameDialog/Box/Confirm");
    auto profile = PlayerData::Registered();
    EXPECT_EQ(profile->PlayerName().Value(), "Marlin");
    EXPECT_EQ(profile->Gems().Value(), 0);
    EXPECT_EQ(Find("StartCanvas/Overlays/NameDialog"), nullptr);
    EXPECT_EQ(Find("StartCanvas/Header/LevelPanel/Name")->GetComponent<engine::Text>()->text(), "Marlin");
}

TEST_F(HomeSceneTest, TheOpponentSearchsCancelLeadsBackHome) {
    engine::SceneManager::LoadScene("SelectionEnemy");
    // The load takes effect in the frames after the call, so the new scene's objects are looked up
    // only then.
    Frames(2);
    ASSERT_NE(Find("SelectionCanvas/Panel/Searching"), nullptr);
    TapAt("SelectionCanvas/Panel/Cancel");
    Frames(2);
    EXPECT_EQ(ActiveScene(), "StartScene");
}

TEST_F(HomeSceneTest, TheTourCheckSaysWhatDiffersFromTheScreenAsked) {
    EXPECT_EQ(content::shell::CheckScreen({"2"}).message, "[Autoplay] screen 2 shown: Main");
    Strip().MoveToScreen(3);
    // No frame has run since MoveToScreen, yet the strip already reports 3 and the header is in
    // village mode, while both screens are still on. The message must list all of these
    // differences, not just the first.
    const engine::UICheckResult sliding = content::shell::CheckScreen({"2"});
    EXPECT_FALSE(sliding.passed);
    EXPECT_EQ(sliding.message,
              "[Autoplay] FAILED check screen 2: the strip is on screen 3; a slide is running; screens on: 2, 3; the header is "
              "in its village mode");
    Frames(40);
    EXPECT_TRUE(content::shell::CheckScreen({"3"}).passed);
    // An argument that is not a number makes the check fail; it does not throw.
    EXPECT_FALSE(content::shell::CheckScreen({"x"}).passed);
}

}  // namespace
}  // namespace atoll_test
