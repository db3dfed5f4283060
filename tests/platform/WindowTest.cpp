// The desktop front end in a real window (a private Xvfb and software GL when no display is
// named): scenes at known pixels are drawn and captured, SDL events reach engine/input, a fast
// click (press and release in one frame, pushed or sent by an input tool) still clicks, and the
// consent panel's texts stay inside it at portrait and landscape sizes, and the game executable's
// battle screen shows at its pixels.
#ifdef ATOLL_HAVE_WINDOW
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "army/ArmyStores.h"
#include "engine/input/InputFeed.h"
#include "content/village/VillageContent.h"
#include "army/ShipStorage.h"
#include "army/ShipInfo.h"
#include "army/SquadCardDraggable.h"
#include "army/CardCollectionController.h"
#include "content/SceneBuilders.h"
#include "content/army/ArmyContent.h"
#include "content/battle/BattleCatalogue.h"
#include "content/battle/BattleSandbox.h"
#include "content/catalogues/Catalogues.h"
#include "content/shell/ShellArt.h"
#include "engine/input/Input.h"
#include "foundation/tutorial/AbstractIdFiller.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "content/tutorial/TutorialCanvas.h"
#include "tutorial/highlights/DialogsController.h"
#include "tutorial/highlights/DragPointer.h"
#include "tutorial/highlights/Highlighter.h"
#include "tutorial/highlights/IdMarker.h"
#include "engine/platform/Graphics.h"
#include "engine/platform/PlaceholderArt.h"
#include "engine/platform/sdl/SdlFrontEnd.h"
#include "engine/scene/World.h"
#include "engine/storage/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIMaterials.h"
#include "engine/ui/UIScript.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/profile/PlayerData.h"
#include "tests/platform/Pictures.h"
#include "tests/platform/SceneFixture.h"
#include "tests/platform/TestDisplay.h"
#include "ui/ScreensScroll.h"

namespace fs = std::filesystem;
using namespace engine;

namespace atoll_test {
namespace {

// A pixel of the main screen's title plate at 540x960, clear of its title.
constexpr int kPlateX = 60, kPlateY = 681;

// Shared set-up for the tests in a real window: SetUp opens an SDL window attached to the
// fixture's runtime, a test builds its scene and calls Shoot, and TearDown undoes it all. Probes
// into the returned Picture use the same bottom-left origin as the rectangles given to AddImage
// and AddRect.
class WindowTest : public SceneFixture {
protected:
    // The order matters: the display must exist before the window, and the base set-up must have
    // made the runtime before Attach dereferences it. A skip or a failed ASSERT leaves this
    // function only; GoogleTest then omits the test body but still calls TearDown.
    void SetUp() override {
        if (!EnsureDisplay()) GTEST_SKIP() << "no X server could be started";
        headless = false;
        SceneFixture::SetUp();
        std::string error;
        WindowOptions wo;
        wo.width = kWidth;
        wo.height = kHeight;
        // AFastClickFromTheInputToolClicks finds the window by searching for exactly this title,
        // so the two strings must change together.
        wo.title = "Atoll click test";
        window = SdlFrontEnd::Create(wo, error);
        ASSERT_TRUE(window) << error;
        window->Attach(*runtime);
        // Filled in last, so it is still empty when a skip or a failed window creation ended the
        // set-up early.
        dir = TempPictureDir();
    }
    // The window goes before the runtime it was attached to. After an early exit from SetUp,
    // window is null and the reset does nothing, while dir is empty and the check keeps remove_all
    // from being called on an empty path.
    void TearDown() override {
        window.reset();
        SceneFixture::TearDown();
        if (!dir.empty()) fs::remove_all(dir);
    }
    // Advances the scene by the given number of frames of 1/60 s and returns the last one as a
    // picture. Time is simulated, so 90 frames are 1.5 s to the scene however long they take to
    // draw. A slow start or an animation is waited for by asking for more frames.
    Picture Shoot(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents(*runtime);
            runtime->Step(1.0f / 60.0f);
            // The last frame is not presented here but after the capture. With 3 frames, two are
            // presented in the loop and the third below, because OpenGL leaves the back buffer's
            // content undefined once it has been swapped.
            if (i + 1 < frames) window->Present();
        }
        // The same file is overwritten by each call, so a test compares the returned Pictures and
        // not the files. The kept copy is named after the test, which means that only the last
        // shot of a test with several remains.
        const fs::path file = dir / "shot.png";
        EXPECT_TRUE(Graphics::CaptureScreenshot(file.string()));
        window->Present();
        // Set ATOLL_TEST_PICTURES=DIR to look at what the test saw.
        if (const char* keep = std::getenv("ATOLL_TEST_PICTURES"))
            fs::copy_file(file, fs::path(keep) / (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png"),
                          fs::copy_options::overwrite_existing);
        return LoadPicture(file);
    }

    // The home scene as boot leaves it: the profile and the army stores over a throw-away folder.
    void OpenHome() {
        // The data folder is redirected before the stores are created, so this run works in the
        // test's own folder. The configs and scriptables are process-wide, and what an earlier
        // test registered is dropped before the new set goes in.
        Files::SetPersistentDataPath(dir / "data");
        Configs::Reset();
        Scriptables::Forget();
        Scriptables::Register({std::make_shared<PlayerData>(), content::MakeTemplateContainer(), content::MakeSpriteList(),
                               content::MakeRarityToColor()});
        // Stores first, scene second: the home scene is built with the profile, the sprites and
        // the army stores already in place.
        ArmyStores::Create();
        content::BuildStartScene(SceneManager::GetActiveScene());
        // One frame lets the new scene run before a test moves its screens or presses its buttons.
        Shoot(1);
    }
    // Undoes the process-wide part of OpenHome. The data path has to leave dir because TearDown
    // deletes that folder, and a later test in the same process would otherwise inherit a path
    // that is gone.
    void CloseHome() {
        Scriptables::Forget();
        Configs::Reset();
        Files::SetPersistentDataPath(Files::DefaultPersistentDataPath());
    }

    std::unique_ptr<SdlFrontEnd> window;
    fs::path dir;
};

// One scene with each kind of drawing in its own spot, checked by single pixels. A rectangle is x,
// y, width, height from the bottom-left, so the green square at 20, 20 of size 100 is probed at
// its centre, 70, 70.
TEST_F(WindowTest, TheWorldAndTheCanvasesAppearAtTheirPixels) {
    const Color sky(0.1f, 0.2f, 0.6f, 1);
    AddCamera("Main", sky);
    AddMesh("Crate", PrimitiveMesh::Box, Vector3(0, 0, 0), Color::red(), 2);
    auto& sun = GameObject::Create("Sun").AddComponent<Light>();  // shines down +Z, onto the crate's face
    (void)sun;
    Camera& portrait = AddCamera("Portrait", Color::yellow(), 1);
    // With an empty mask this camera draws no objects, so its texture holds nothing but the yellow
    // clear colour. That makes one expected value enough for both the RawImage on the canvas and
    // the read-back at the end.
    portrait.cullingMask = 0;
    auto rt = std::make_shared<RenderTexture>(RenderTexture{64, 64, 24, "portrait"});
    portrait.targetTexture = rt;

    Canvas& c = AddCanvas("Hud");
    AddImage("Green", c.transform(), 20, 20, 100, 100, Color::green());
    // The expected grey is 76 because the usual luma weight of red is 0.299, and 0.299 x 255 is
    // about 76.
    AddImage("Locked", c.transform(), 150, 20, 100, 100, Color::red()).material = UIMaterials::Greyscale();
    auto& panel = AddRect("Panel", c.transform(), 300, 20, 100, 100);
    panel.AddComponent<RectMask2D>();
    // The child is wider than its mask on both sides: the panel spans x 300 to 400 and the image
    // 250 to 450. The probes at 280 and 420 therefore lie on the image but outside the mask and
    // must show sky, while 350 must be yellow.
    AddImage("Clipped", panel.transform(), -50, 0, 200, 100, Color::yellow());
    auto& faded = AddImage("Faded", c.transform(), 20, 150, 100, 100, Color::white());
    // White at half alpha over the sky colour (0.1, 0.2, 0.6) gives (0.55, 0.6, 0.8), the halfway
    // Lerp that the probe at 70, 200 expects.
    faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    AddImage("Tile", c.transform(), 150, 150, 100, 100, Color::white())
        .SetSprite(PlaceholderArt::Tile("Gold", Color::magenta(), "GO"));
    Image& clock = AddImage("Clock", c.transform(), 300, 150, 100, 100, Color::red());
    clock.type = Image::Type::Filled;
    clock.fillMethod = Image::FillMethod::Radial360;
    // The clock spans x 300 to 400, so the probe at 320 falls in the filled half and the one at
    // 380 in the empty half, where the sky shows.
    clock.SetFillAmount(0.5f);  // from the bottom, clockwise: the left half
    AddImage("Card", c.transform(), 20, 800, 300, 80, Color::white());
    // The label shares the white card's rectangle and is created after it, so its black glyphs
    // stand on white and can be counted as dark pixels without knowing where a letter falls.
    auto& label = AddRect("Label", c.transform(), 20, 800, 300, 80).AddComponent<Text>();
    label.SetText("Atoll <b>42</b>");
    label.SetFontSize(40);
    label.SetColor(Color::black());
    label.alignment = TextAnchor::MiddleCenter;
    AddRect("Portrait view", c.transform(), 400, 800, 100, 100).AddComponent<RawImage>().renderTexture = rt;

    const Picture p = Shoot();
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);
    EXPECT_GT(p.DistinctColours(), 8u);

    EXPECT_TRUE(Near(p.At(500, 500), Color32(sky)));
    // The middle of the 540x960 picture, where the main camera sees the crate at the origin. Pure
    // red needs the light: the crate's face must be fully lit to reach 255.
    EXPECT_TRUE(Near(p.At(270, 480), Color32(255, 0, 0, 255)));  // lit face of the crate
    EXPECT_TRUE(Near(p.At(70, 70), Color32(0, 255, 0, 255)));
    EXPECT_TRUE(Near(p.At(200, 70), Color32(76, 76, 76, 255)));  // red in greyscale
    EXPECT_TRUE(Near(p.At(280, 70), Color32(sky)));              // outside the mask
    EXPECT_TRUE(Near(p.At(350, 70), Color32(255, 255, 0, 255)));
    EXPECT_TRUE(Near(p.At(420, 70), Color32(sky)));
    EXPECT_TRUE(Near(p.At(70, 200), Color32(Color::Lerp(sky, Color::white(), 0.5f))));
    EXPECT_TRUE(Near(p.At(157, 200), Color32(255, 0, 255, 255)));  // inside the tile's border
    EXPECT_TRUE(Near(p.At(320, 200), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(p.At(380, 200), Color32(sky)));
    EXPECT_TRUE(Near(p.At(450, 850), Color32(255, 255, 0, 255)));  // the portrait camera's view

    int ink = 0;
    for (int y = 800; y < 880; ++y)
        for (int x = 20; x < 320; ++x) ink += p.At(x, y).r < 80;
    EXPECT_GT(ink, 200) << "the label's glyphs";

    // Starts at 1x1 on purpose: the width of 64 checked below shows that ReadPixels resizes its
    // target to the render texture.
    Texture2D readBack(1, 1);
    ASSERT_TRUE(Graphics::ReadPixels(*rt, readBack));
    EXPECT_EQ(readBack.width, 64);
    EXPECT_TRUE(Near(readBack.GetPixel(32, 32), Color32(255, 255, 0, 255)));
}

// Pushes raw SDL events and reads them back through Input. Each batch needs a pump followed by a
// Step before Input is read, as a normal frame does it.
TEST_F(WindowTest, SdlEventsBecomeEngineInputWithTheOriginAtTheBottomLeft) {
    // Let the server's own pointer events for the new window arrive first.
    for (int i = 0; i < 5; ++i) {
        SDL_Delay(10);
        window->PumpEvents(*runtime);
        runtime->Step(1.0f / 60.0f);
    }
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 100;
    // SDL counts y from the top of the window and the engine from the bottom, so 200 here must
    // come back as kHeight - 200, which is 760 in a window 960 high.
    e.button.y = 200;
    SDL_PushEvent(&e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&k);
    // SDL_PushEvent copies the event into the queue, so the same struct can be changed and pushed
    // again; the A key is already stored. F3 is what must make the overlay visible below.
    k.key.keysym.sym = SDLK_F3;
    SDL_PushEvent(&k);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The character takes two bytes in UTF-8, so the check on inputString also proves that typed
    // text is not cut to single bytes.
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "é");
    SDL_PushEvent(&typed);

    ASSERT_TRUE(window->PumpEvents(*runtime));
    runtime->Step(1.0f / 60.0f);
    ASSERT_EQ(Input::touchCount(), 1);  // the mouse is finger 0
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, kHeight - 200));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_EQ(Input::inputString(), "é") << "typed text";
    EXPECT_TRUE(window->overlayVisible());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The return value of PumpEvents tells the main loop whether to go on: true for the ordinary
    // events above, false once a quit has been pumped.
    EXPECT_FALSE(window->PumpEvents(*runtime));
}

// Walks one purchase from the card screen to the confirm popup and on to the exchange dialog, with
// a picture at each stage. The buttons are pressed through their component, so no pointer position
// is involved and the pictures test only what is drawn.
TEST_F(WindowTest, TheCardScreenShowsItsChestButtonsAndTheirConfirmPopup) {
    OpenHome();

    const Color32 wood(140, 89, 38, 255), paper(245, 235, 204, 255), leaf(64, 153, 76, 255);
    const Picture home = Shoot();
    EXPECT_TRUE(Near(home.At(kPlateX, kPlateY), Color32(content::shell::Screens[2].colour))) << "the home scene opens on its main screen";

    // The false asks for a jump without the slide, so the next picture already shows the card
    // screen at rest.
    ScreensScroll::Instance().MoveToScreen(1, false);  // the card screen holds the chests
    const Picture deck = Shoot();
    for (int x : {104, 270, 436}) EXPECT_TRUE(Near(deck.At(x, 330), wood)) << x;  // a button per chest type
    EXPECT_TRUE(Near(deck.At(270, 200), Color32(13, 64, 102, 255))) << "the card screen behind them";

    UIScript::Find(std::string(content::army::CardScreenPath) + "/Deck/Chests/SmallBox")->GetComponent<Button>()->Press();
    const Picture popup = Shoot();
    EXPECT_TRUE(Near(popup.At(60, 280), paper)) << "the popup's box";
    EXPECT_TRUE(Near(popup.At(100, 300), leaf)) << "its buy button";
    int ink = 0;
    for (int y = 648; y < 702; ++y)
        for (int x = 60; x < 480; ++x) ink += popup.At(x, y).r < 80;
    EXPECT_GT(ink, 200) << "the chest's name";

    // No Coins yet: buying offers them for Gems in the village's exchange dialog, over everything.
    UIScript::Find("StartCanvas/Overlays/CardPopups/ChestConfirm/Box/Buy")->GetComponent<Button>()->Press();
    // Both lookups follow the press with no frame in between: opening the exchange dialog and
    // closing the confirm popup must happen inside the button's own handler. The first is an
    // ASSERT because the picture below means nothing without the dialog.
    ASSERT_TRUE(UIScript::Find("StartCanvas/Overlays/ExchangeResource"));
    EXPECT_FALSE(UIScript::Find("StartCanvas/Overlays/CardPopups/ChestConfirm"));
    const Picture exchange = Shoot();
    EXPECT_TRUE(Near(exchange.At(270, 385), Color32(64, 153, 77, 255), 20)) << "its green buy button";
    int light = 0;
    // The offer's text is light on this dialog, so bright pixels are counted here, where the
    // popup's name was counted as dark ones.
    for (int y = 480; y < 600; ++y)
        for (int x = 60; x < 480; ++x) light += exchange.At(x, y).r > 180;
    EXPECT_GT(light, 400) << "the offer";
    CloseHome();
}

// The island is drawn by a camera of its own, so the test checks that the view appears and that it
// moves along with the screen that carries it. Areas are counted with a tolerance instead of
// probing single pixels.
TEST_F(WindowTest, TheVillageScreenShowsTheIslandThroughItsCameraAndSlidesWithTheStrip) {
    OpenHome();
    ScreensScroll::Instance().MoveToScreen(3, false);

    const Picture village = Shoot(5);
    const Color32 sea(31, 109, 161, 255), sand(230, 204, 140, 255);
    EXPECT_GT(village.Count(0, 300, kWidth, 700, sea, 20), 2000) << "the sea around the island";
    EXPECT_GT(village.Count(0, 300, kWidth, 700, sand, 25), 2000) << "the island";

    // Half way to the profile screen both draw: the island on the left half only.
    ScreensScroll::Instance().MoveToScreen(4, true);
    const Picture sliding = Shoot(6);
    // Six frames are 0.1 s, which catches the strip in mid-slide. The left quarter, x 0 to 135,
    // must still hold sea or sand, and the right quarter, from x 405, next to no sea. A view that
    // stayed in place would fail the second check, and one that vanished the first.
    EXPECT_GT(sliding.Count(0, 300, kWidth / 4, 700, sea, 20) + sliding.Count(0, 300, kWidth / 4, 700, sand, 25), 1000);
    EXPECT_LT(sliding.Count(kWidth * 3 / 4, 300, kWidth, 700, sea, 20), 50);
    CloseHome();
}

// Repeats the steps of OpenHome by hand because it needs the village units registered too, and the
// cards must be in the store before the scene is built from it.
TEST_F(WindowTest, TheArmyTabShowsASquadOnItsShelfAndTheCardList) {
    Files::SetPersistentDataPath(dir / "data");
    Configs::Reset();
    Scriptables::Forget();
    Scriptables::Register({std::make_shared<PlayerData>(), content::MakeTemplateContainer(), content::MakeSpriteList(),
                           content::MakeRarityToColor(), content::village::MakeVillageUnits()});
    ArmyStores::Create();
    // Set-up: three Pirate cards, as a chest would give them.
    CardCollectionController::UnitsCards()->Value()[UnitType::Pirate] = 3;
    content::BuildStartScene(SceneManager::GetActiveScene());
    Shoot(1);
    ScreensScroll::Instance().MoveToScreen(1, false);
    Shoot();
    UIScript::Find("StartCanvas/Screens/Army/CardScreen/Tabs/ArmyTab")->GetComponent<Button>()->Press();
    Shoot(20);

    auto* list = UIScript::Find("StartCanvas/Screens/Army/CardScreen/Ships/CardList")->GetComponent<CardCollectionController>();
    auto* shelves = UIScript::Find("StartCanvas/Screens/Army/CardScreen/Ships/ShelvesFrame/TextureView")->GetComponent<ShipInfo>();
    ASSERT_TRUE(list && shelves && !list->cards.empty());
    // Both places are taken before the card moves, and the pixel checks below search around them.
    // The slot is read early for the same reason: once the squad is set, FirstEmptySlot would no
    // longer name it.
    const Vector2 from = UIScript::ScreenCentre(list->cards.front()->gameObject());
    const Vector2 to = shelves->GetPositionToTutorial();
    const auto slot = ShipStorage::Ships().Value().front()->FirstEmptySlot();
    ASSERT_TRUE(slot);
    // Set-up: the squad a card dropped there makes (the drop itself is the autoplay's, through
    // the game's window, below).
    ShipStorage::Ships().Value().front()->SetUnit(UnitAndLevel{UnitType::Pirate, 0}, *slot);
    // Storage, card list and shelves are updated one after the other, as separate steps: the squad
    // is stored above, one of the three cards is taken from the list here, and the shelves are
    // then told to show the stored ships.
    list->RemoveCard(UnitType::Pirate, 1);
    shelves->UpdateShips();
    ASSERT_EQ(ShipStorage::Ships().Value().front()->GetUnit(*slot), (UnitAndLevel{UnitType::Pirate, 0}));

    const Picture p = Shoot(10);
    // The shelves' backdrop fills the texture view.
    int backdrop = 0;
    // Every fourth pixel both ways is enough for a large area: 135 x 240 samples at 540x960, of
    // which 800 stand for roughly 12800 pixels.
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4) backdrop += Near(p.At(x, y), Color32(41, 92, 128, 255), 30);
    EXPECT_GT(backdrop, 800) << "the shelves' texture view";
    // The new squad's pedestal in the Common grey (lit) where the card was dropped.
    int pedestal = 0;
    // A box of 41 x 29 pixels around the slot, since the model does not fill a known pixel. Grey
    // is recognised by its channels lying within 14 of each other, and the lower bound on red
    // leaves out dark shadows.
    for (int y = static_cast<int>(to.y) - 14; y <= static_cast<int>(to.y) + 14; ++y)
        for (int x = static_cast<int>(to.x) - 20; x <= static_cast<int>(to.x) + 20; ++x) {
            const Color32 c = p.At(x, y);
            pedestal += c.r > 110 && std::abs(c.r - c.g) < 14 && std::abs(c.g - c.b) < 14;
        }
    EXPECT_GT(pedestal, 40) << "the Common pedestal at slot " << *slot;
    // The card list still shows the two Pirate cards left, on their paper.
    int paper = 0;
    // The left edge is clamped to 0 because the first card can lie so close to the border that 45
    // pixels to its left would be outside the picture.
    for (int y = static_cast<int>(from.y) - 60; y <= static_cast<int>(from.y) + 60; ++y)
        for (int x = std::max(0, static_cast<int>(from.x) - 45); x <= static_cast<int>(from.x) + 45; ++x)
            paper += Near(p.At(x, y), Color32(245, 235, 204, 255), 20);
    EXPECT_GT(paper, 80) << "a card in the card list";

    Scriptables::Forget();
    Configs::Reset();
    Files::SetPersistentDataPath(Files::DefaultPersistentDataPath());
}

// The two sides are told apart by colour alone. The ranges do not overlap: blue needs red below
// 110, the other two need it above 150, and those differ in green, so a sample counts for one
// group at most.
TEST_F(WindowTest, TheBattleSandboxDrawsItsSidesOnTheSand) {
    Files::SetPersistentDataPath(dir / "data");
    Scriptables::Register({content::MakeSidedData(), content::MakeEntitiesInfo(), content::MakeBuildingsInfo()});
    content::battle::BuildBattleSandbox(SceneManager::GetActiveScene());
    // Forty frames are two thirds of a second of battle.
    const Picture p = Shoot(40);  // before the titan's first crush
    // Done before the ASSERT, since a failing ASSERT leaves the test at once and would skip any
    // clean-up after it.
    Scriptables::Forget();
    ASSERT_EQ(p.width, kWidth);
    // Friend units blue, enemy units red, the sand around them.
    int blue = 0, red = 0, sand = 0;
    for (int y = 0; y < p.height; y += 2)
        for (int x = 0; x < p.width; x += 2) {
            const Color32 c = p.At(x, y);
            blue += c.b > 150 && c.r < 110 && c.g < 160;
            red += c.r > 150 && c.g < 90 && c.b < 90;
            sand += c.r > 150 && c.g > 130 && c.b > 70 && c.b < 150;
        }
    EXPECT_GT(blue, 50);
    EXPECT_GT(red, 50);
    EXPECT_GT(sand, 10000);
}

// Adds nothing to the fixture. GoogleTest takes the suite's name from the class, so these tests
// are reported and can be filtered as a group of their own.
class HighlighterWindow : public WindowTest {};

TEST_F(HighlighterWindow, TheButtonShowsItsOwnColourInTheHoleAndTheRestIsDarkened) {
    Files::SetPersistentDataPath(dir / "data");
    Configs::Reset();
    Scriptables::Forget();
    Scriptables::Register({std::make_shared<PlayerData>()});
    auto& executor = GameObject::Create("BootScripts").AddComponent<TutorialExecutor>();
    content::tutorial::BuildTutorialCanvas(executor);
    const Color sea(0.2f, 0.5f, 0.8f, 1);
    const Color palm(0.1f, 0.8f, 0.2f, 1);
    Canvas& c = AddCanvas("Home");
    AddImage("Sea", c.transform(), 0, 0, kWidth, kHeight, sea);
    Image& play = AddImage("Play", c.transform(), 170, 430, 200, 100, palm);
    // The filler and its id are in place before the marker is added, and two frames then run
    // before Highlight asks for "play" by that id.
    play.gameObject().AddComponent<UI::Highlights::StaticIdFiller>()._id = "play";
    play.gameObject().AddComponent<UI::Highlights::IdMarker>();
    Shoot(2);
    UI::Highlights::Highlighter::Instance().Highlight("play", UI::Highlights::HighlightMode::Box, false, false, true, false,
                                                      UI::Highlights::ArrowDirection::TopLeft, false, false, false, {}, {});
    const Picture p = Shoot();
    Scriptables::Forget();
    // The dimmed area keeps 40% of each channel: the sea's (0.2, 0.5, 0.8) becomes (0.08, 0.2,
    // 0.32), about 20, 51 and 82 in bytes.
    const Color32 dark(Color(sea.r * 0.4f, sea.g * 0.4f, sea.b * 0.4f, 1));
    EXPECT_TRUE(Near(p.At(270, 480), Color32(palm))) << "inside the hole";
    // The button spans x 170 to 370 and y 430 to 530. This probe is well off its centre but
    // inside; those at x 120 and y 600 lie 50 and 70 pixels beyond its edges, so a hole much too
    // small or too large fails.
    EXPECT_TRUE(Near(p.At(210, 455), Color32(palm))) << "towards the button's corner, still inside";
    EXPECT_TRUE(Near(p.At(50, 50), dark)) << "far outside";
    EXPECT_TRUE(Near(p.At(500, 900), dark));
    EXPECT_TRUE(Near(p.At(120, 480), dark)) << "beside the button";
    EXPECT_TRUE(Near(p.At(270, 600), dark)) << "above the button";
}

TEST_F(HighlighterWindow, TheDialogBubbleAndTheDragHandDrawAboveTheScreen) {
    Files::SetPersistentDataPath(dir / "data");
    Configs::Reset();
    Scriptables::Forget();
    Scriptables::Register({std::make_shared<PlayerData>()});
    auto& executor = GameObject::Create("BootScripts").AddComponent<TutorialExecutor>();
    content::tutorial::BuildTutorialCanvas(executor);
    const Color sea(0.2f, 0.5f, 0.8f, 1);
    Canvas& c = AddCanvas("Home");
    AddImage("Sea", c.transform(), 0, 0, kWidth, kHeight, sea);
    Shoot(2);
    DialogsController::Instance().Show(DialogPlacement::TopCenter, "Tap the island to begin", true);
    UI::Highlights::DragPointer::Instance().ShowDragToRight();
    // The bubble types its text over time, so the picture is taken after 1.5 s. The hand is moving
    // by then, which is why it is counted in a wide band below and not probed at one pixel.
    const Picture p = Shoot(90);  // typed out
    Scriptables::Forget();
    EXPECT_TRUE(Near(p.At(150, 740), Color32(250, 242, 217, 255))) << "the bubble";
    int ink = 0;
    for (int y = 735; y < 870; ++y)
        for (int x = 110; x < 430; ++x) ink += p.At(x, y).r < 100;
    EXPECT_GT(ink, 100) << "its text";
    int hand = 0;
    for (int y = 300; y < 600; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color32 px = p.At(x, y);
            hand += px.r > 220 && px.g > 170 && px.g < 230 && px.b > 130 && px.b < 190;
        }
    EXPECT_GT(hand, 200) << "the hand";
    // Undimmed sea in the corner: unlike a highlight, a dialog with the drag hand must leave the
    // screen at its full colours.
    EXPECT_TRUE(Near(p.At(20, 20), Color32(sea))) << "nothing darkens the screen";
}

class QuickClickTest : public WindowTest {
protected:
    // A button over the window's top-left quarter; clicks counted.
    void SetUp() override {
        WindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the code below would go on to use a null window.
        if (IsSkipped() || HasFatalFailure()) return;
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        AddCamera("Main", Color::black());
        Canvas& c = AddCanvas("Hud");
        // Canvas y runs upwards, so starting at half the height puts the button in the top half: x
        // 0 to 270, y 480 to 960. A click 100 pixels from the top has y 860 and hits it.
        Image& face = AddImage("Button", c.transform(), 0, kHeight / 2.0f, kWidth / 2.0f, kHeight / 2.0f, Color::green());
        face.gameObject().AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        // Let the server's own events for the new window arrive first.
        for (int i = 0; i < 5; ++i) {
            SDL_Delay(10);
            window->PumpEvents(*runtime);
            runtime->Step(1.0f / 60.0f);
            window->Present();
        }
    }
    // The same frame as in Shoot without a capture, so events queued beforehand all meet the first
    // pump.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window->PumpEvents(*runtime);
            runtime->Step(1.0f / 60.0f);
            window->Present();
        }
    }
    int clicks = 0;
};

TEST_F(QuickClickTest, APressAndReleasePumpedInOneFrameClick) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 100;
    e.button.y = 100;  // from the top
    SDL_PushEvent(&e);
    // The struct keeps its position, so the release is at the same point as the press. Both are
    // queued before Frames runs and arrive in one pump, with no Step between them; exactly one
    // click means the pair was neither merged away nor counted twice.
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(QuickClickTest, AFastClickFromTheInputToolClicks) {
    // The tool is optional on a machine, so its absence skips the test, while a tool that is
    // present but fails to find or click the window is a failure.
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    // The tool presses and releases at once; both reach SDL's queue before the next pump.
    const int rc = std::system("xdotool search --name '^Atoll click test$' mousemove --window %1 100 100 click 1");
    ASSERT_EQ(rc, 0);
    // The click comes from another process by way of the X server, so it needs real time to
    // arrive; stepping the runtime would not wait for it.
    SDL_Delay(150);
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST(GameWindow, TheAutoplayDragsACardOntoTheShelvesThroughTheWindowAndGoesBackHome) {
    if (!EnsureDisplay()) GTEST_SKIP() << "no X server could be started";
    const fs::path dir = TempPictureDir();
    const fs::path shot = dir / "army.png";
    fs::create_directories(dir / "data");
    // Written before the launch so that neither the tutorial nor the consent panel stands in the
    // way of the routine. The stream is a temporary: it is closed, and so flushed, at the end of
    // this statement, before the game reads the file.
    std::ofstream(dir / "data" / "prefs.json") << R"({"int":{"complete_tutorial":1,"privacy_accepted":1}})";
    const GameRun run = RunGameInWindow("--autoplay --seed 11 --frames 20000 --size 360x640 --screenshot " + shot.string() +
                                        " --data-dir " + (dir / "data").string());
    const std::string& output = run.output;
    ASSERT_EQ(run.exitCode, 0) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
    std::smatch drag;
    // Group 1 is the card's name and the other four are the drag's end points. The name is reused
    // below: a drag of a Pirate card must be followed by "[Army] ship 0 slot 1 <- Pirate.0", which
    // ties the drag to its result whichever card the seed deals. The matches point into output,
    // which therefore has to outlive them.
    ASSERT_TRUE(std::regex_search(output, drag, std::regex(R"(\[Army\] drag ([A-Za-z]+) card from \((\d+), (\d+)\) to \((\d+), (\d+)\))")))
        << output;
    EXPECT_NE(output.find("[Army] ship 0 slot 1 <- " + drag[1].str() + ".0"), std::string::npos) << output;

    // The tour after the army ends back on the main screen.
    const Picture p = LoadPicture(shot);
    ASSERT_EQ(p.width, 360) << output;
    // The same spot on the title plate as kPlateX and kPlateY, scaled from 540x960 to 360x640: two
    // thirds of 60 and 681 are 40 and 454.
    EXPECT_TRUE(Near(p.At(40, 454), Color32(content::shell::Screens[2].colour)));
    fs::remove_all(dir);
}

// Fixed campaign mission and seed make the base repeatable, so the log can be checked for its
// exact number of buildings before the colours are counted.
TEST(GameWindow, ABattleLaunchShowsTheMissionsBaseOnTheIsland) {
    if (!EnsureDisplay()) GTEST_SKIP() << "no X server could be started";
    const fs::path dir = TempPictureDir();
    const fs::path shot = dir / "battle.png";
    const GameRun run = RunGameInWindow("--autoplay --battle Campaign:7 --seed 7 --frames 200 --size 360x640 --screenshot " + shot.string() +
                                        " --data-dir " + (dir / "data").string());
    const std::string& output = run.output;
    ASSERT_EQ(run.exitCode, 0) << output;
    EXPECT_NE(output.find("[EnemyBaseGenerator] Campaign seed 7 mission 7: buildings 5"), std::string::npos) << output;

    const Picture p = LoadPicture(shot);
    ASSERT_EQ(p.width, 360) << output;
    // Sand under the base, the keep's grey walls, its brown buildings and the red defenders.
    int sand = 0, wall = 0, building = 0, red = 0;
    // Samples every second pixel, 180 x 320 in all. Stone is grey, with red and green less than 12
    // apart; wood is brown, with red more than 50 above blue.
    for (int y = 0; y < p.height; y += 2)
        for (int x = 0; x < p.width; x += 2) {
            const Color32 c = p.At(x, y);
            sand += c.r > 180 && c.g > 160 && c.b > 100 && c.b < 160;
            wall += std::abs(c.r - c.g) < 12 && c.r > 90 && c.r < 160 && c.b > 80 && c.b < 150;
            building += c.r > 100 && c.r < 190 && c.g > 60 && c.g < 140 && c.b < 90 && c.r - c.b > 50;
            red += c.r > 150 && c.g < 90 && c.b < 90;
        }
    EXPECT_GT(sand, 5000);
    EXPECT_GT(wall, 300);
    EXPECT_GT(building, 300);
    EXPECT_GT(red, 50);
    fs::remove_all(dir);
}

// The raid's battle in a window, between the landing and the result: the sea around the island,
// the HUD's countdown and leave button, and the player's blue squad ashore.
TEST(GameWindow, ARaidShowsTheSeaTheHudAndTheLandedSquad) {
    if (!EnsureDisplay()) GTEST_SKIP() << "no X server could be started";
    const fs::path dir = TempPictureDir();
    const fs::path shot = dir / "raid.png";
    // The frame count is what places the picture in the middle of the raid. The two log checks
    // below guard it: if a change in timing moves the landing later or the result earlier, they
    // fail and point to this number.
    const GameRun run = RunGameInWindow("--autoplay --battle Usual --seed 7 --frames 480 --size 360x640 --screenshot " + shot.string() +
                                        " --data-dir " + (dir / "data").string());
    const std::string& output = run.output;
    ASSERT_EQ(run.exitCode, 0) << output;
    // The one ship of a fresh profile goes ashore by its card's transport.
    EXPECT_NE(output.find("[Raid] transport landed 1 squads"), std::string::npos) << output;
    EXPECT_EQ(output.find("[Raid] result"), std::string::npos) << "the picture comes before the result";

    const Picture p = LoadPicture(shot);
    ASSERT_EQ(p.width, 360) << output;
    // Engine pixels, from the bottom-left: the sea below the island, the countdown's panel at
    // the top, the red leave button in the top-left corner.
    const Color32 sea = p.At(30, 60);
    // The sea is judged by how far blue exceeds the other channels, so its shade may vary. The
    // casts to int make a failure print numbers, since a byte-sized channel would be written as a
    // character.
    EXPECT_TRUE(sea.b > sea.r + 50 && sea.b > sea.g + 20) << int(sea.r) << "," << int(sea.g) << "," << int(sea.b);
    const Color32 timer = p.At(156, 592);
    EXPECT_TRUE(timer.r < 60 && timer.g < 70 && timer.b < 90) << int(timer.r) << "," << int(timer.g) << "," << int(timer.b);
    const Color32 leave = p.At(8, 630);
    EXPECT_TRUE(leave.r > 150 && leave.g < 90 && leave.b < 90) << int(leave.r) << "," << int(leave.g) << "," << int(leave.b);
    int blue = 0;
    // Every pixel is visited here, unlike in the battle test above, because a single squad covers
    // only a small part of the picture.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const Color32 c = p.At(x, y);
            blue += c.b > 150 && c.r < 90 && c.g < 130 && c.b > c.g + 60;
        }
    EXPECT_GT(blue, 20);
    fs::remove_all(dir);
}

// The way-in consent panel of a fresh install: its text stays inside the sand box, clear of the
// buttons, and the button captions stay on their buttons, portrait and landscape.
TEST(ConsentWindow, EveryTextPixelFallsInsideItsPanel) {
    // Each size gets a launch of its own, and each pixel of the picture is classed by colour and
    // then by place. The test fails on a single stray pixel, so it also catches text that
    // overflows at one shape of window only.
    if (!EnsureDisplay()) GTEST_SKIP() << "no X server could be started";
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{540, 960}, Size{1280, 720}, Size{1920, 1080}}) {
        const std::string name = std::to_string(size.w) + "x" + std::to_string(size.h);
        SCOPED_TRACE(name);
        // A new folder for each size: the game must find no stored preferences, or the consent
        // panel might not come up the second time.
        const fs::path dir = TempPictureDir();
        const fs::path shot = dir / ("consent-" + name + ".png");
        const GameRun run =
            RunGameInWindow("--frames 60 --size " + name + " --screenshot " + shot.string() + " --data-dir " + (dir / "data").string());
        const std::string& output = run.output;
        ASSERT_EQ(run.exitCode, 0) << output;
        if (const char* keep = std::getenv("ATOLL_TEST_PICTURES"))
            fs::copy_file(shot, fs::path(keep) / shot.filename(), fs::copy_options::overwrite_existing);
        const Picture p = LoadPicture(shot);
        ASSERT_EQ(p.width, size.w) << output;

        // The layout's anchors, in pixels from the bottom-left.
        auto inside = [&](int x, int y, float x0, float y0, float x1, float y1) {
            // Anchors are fractions of the window, so one set serves all three sizes: at 540 wide,
            // 0.1 to 0.9 is 54 to 486. One pixel of slack on each side allows for rounding.
            return x >= x0 * size.w - 1 && x < x1 * size.w + 1 && y >= y0 * size.h - 1 && y < y1 * size.h + 1;
        };
        auto onButton = [&](int x, int y) {
            // The two buttons lie within the panel's own area, 0.35 to 0.65 of the height, so
            // being inside the panel is not enough for the text; it must also miss these.
            return inside(x, y, 0.15f, 0.37f, 0.48f, 0.45f) || inside(x, y, 0.52f, 0.37f, 0.85f, 0.45f);
        };
        int ink = 0, caption = 0, strayInk = 0, strayCaption = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const Color32 c = p.At(x, y);
                // Black text; the darkened sea behind the panel is bluer than any of its edges.
                if (c.b < 30 && c.g < 18) {
                    ++ink;
                    // Consent text is stray in two ways: outside the panel, or on top of a button.
                    if (!inside(x, y, 0.1f, 0.35f, 0.9f, 0.65f) || onButton(x, y)) ++strayInk;
                }
                // White captions; nothing else on this screen is that light.
                if (c.r > 200 && c.g > 200 && c.b > 200) {
                    ++caption;
                    if (!onButton(x, y)) ++strayCaption;
                }
            }
        }
        // The two minimum counts give the zero checks their meaning, because a picture without any
        // text would have no stray pixels either.
        EXPECT_GT(ink, 200) << "the consent text is drawn";
        EXPECT_GT(caption, 200) << "the captions are drawn";
        EXPECT_EQ(strayInk, 0);
        EXPECT_EQ(strayCaption, 0);
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace atoll_test
#endif
