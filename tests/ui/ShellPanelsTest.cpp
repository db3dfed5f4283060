// The small panels of the shell: the sound switches, the sort menu, the version label and the
// main canvas; and what the other piece's screens use of the shell, on the real classes.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "foundation/values/Settings.h"
#include "tests/ui/HomeFixture.h"
#include "ui/ButtonAnimator.h"
#include "ui/ClickableTip.h"
#include "ui/Header.h"
#include "ui/MainCanvas.h"
#include "ui/ProgressVisualizer.h"
#include "ui/ScrollHelper.h"
#include "ui/ShelvesTip.h"
#include "ui/UIConfirmMenu.h"
#include "ui/UIHamburger.h"
#include "ui/UISettingsMenu.h"
#include "ui/VersionText.h"

namespace atoll_test {
namespace {

class UISettingsMenuTest : public HomeFixture {};

TEST_F(UISettingsMenuTest, TheSwitchesShowTheStoredSettingsAndWriteTheirChanges) {
    engine::PlayerPrefs::SetInt("MusicEnabled", 0);
    canvas = &PixelCanvas("Canvas");
    engine::GameObject& go = Box("Settings", canvas->transform(), 0, 0, 600, 300, false);
    go.SetActive(false);
    auto& menu = go.AddComponent<UI::UISettingsMenu>();
    menu.sfxToggle = &Box("Sound", engine::UI::Rect(go), 0, 0, 100, 100).AddComponent<engine::Toggle>();
    menu.musicToggle = &Box("Music", engine::UI::Rect(go), 200, 0, 100, 100).AddComponent<engine::Toggle>();
    go.SetActive(true);
    EXPECT_TRUE(menu.sfxToggle->isOn());
    EXPECT_FALSE(menu.musicToggle->isOn());
    EXPECT_TRUE(provider->names.empty()) << "showing the stored values reports nothing";

    Tap({50, 50});
    EXPECT_FALSE(Settings::SfxEnabled().Value());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundEffectsEnabled", -1), 0);
    Tap({250, 50});
    EXPECT_TRUE(Settings::MusicEnabled().Value());
    EXPECT_EQ(provider->Fired("SFX button click"), 1);
    EXPECT_EQ(provider->Fired("Music button click"), 1);
}

class UIHamburgerTest : public HomeFixture {};

TEST_F(UIHamburgerTest, TheButtonOpensAndClosesThePanelAndTheCloserOnlyCloses) {
    canvas = &PixelCanvas("Canvas");
    auto& menu = Box("Sort", canvas->transform(), 0, 0, 100, 100).AddComponent<UIHamburger>();
    engine::GameObject& panel = Box("Options", canvas->transform(), 0, 200, 300, 300);
    engine::GameObject& closer = Box("Closer", canvas->transform(), 0, 0, 1080, 1920);
    panel.SetActive(false);
    closer.SetActive(false);
    menu._sortVariants = &panel;
    menu._invisibleButton = &closer;
    menu.SetActiveHamburger();
    EXPECT_TRUE(panel.activeSelf() && closer.activeSelf() && menu._activeMode);
    menu.SetActiveHamburger();
    EXPECT_FALSE(panel.activeSelf() || closer.activeSelf() || menu._activeMode);
    menu.SetActiveHamburger();
    menu.InvisibleButton();
    menu.InvisibleButton();
    EXPECT_FALSE(panel.activeSelf() || closer.activeSelf() || menu._activeMode);
}

class VersionTextTest : public HomeFixture {};

TEST_F(VersionTextTest, TheLabelShowsTheBuildsVersion) {
    canvas = &PixelCanvas("Canvas");
    engine::GameObject& go = Box("Version", canvas->transform(), 0, 0, 600, 50, false);
    auto& label = go.AddComponent<engine::Text>();
    go.AddComponent<VersionText>();
    Frames();
    EXPECT_EQ(label.text(), std::string("Game version - v.") + engine::Application::version());
    EXPECT_STRNE(engine::Application::version(), "0.0.0") << "the build sets it";
}

class MainCanvasTest : public HomeFixture {};

class NoteTip : public ClickableTip {
public:
    void OnClick() override {}
};

TEST_F(MainCanvasTest, ClickableTipsKeepTheirCopyOnScreenWithTheMainCanvasScale) {
    canvas = &PixelCanvas("Overlay");
    Box("SafeArea", canvas->transform(), 0, 0, 1080, 1920, false).AddComponent<SafeAreaSingletone>();
    engine::Canvas& main = PixelCanvas("Main", -1);
    main.GetComponent<engine::CanvasScaler>()->scaleFactor = 2.0f;
    main.gameObject().AddComponent<MainCanvas>();
    Frames();
    ASSERT_EQ(MainCanvas::Instance().Canvas(), &main);
    // 80 wide at x = 60: half of it in the main canvas's pixels is 80, so the copy moves right.
    engine::GameObject& tip = Box("Tip", canvas->transform(), 20, 900, 80, 60);
    engine::UI::Rect(tip).SetPivot({0.5f, 0.0f});
    engine::UI::Rect(tip).SetAnchoredPosition({60.0f, 900.0f});
    tip.SetActive(false);
    tip.AddComponent<NoteTip>();
    tip.SetActive(true);
    Frames();
    engine::Transform& closer = *SafeAreaSingletone::Instance().transform().GetChild(0);
    EXPECT_NEAR(closer.GetChild(0)->position().x, 80.0f, 1e-3f);
}

// What the campaign map, the shop, the exchange window and the tutorial call on the shell.
class ShellServicesTest : public HomeFixture {};

TEST_F(ShellServicesTest, TheOtherScreensReachTheStripTheHeaderAndTheTrackThroughTheRealClasses) {
    TutorialExecutor& executor = engine::GameObject::Create("Tutorial").AddComponent<TutorialExecutor>();
    ScreensScroll& strip = MakeStrip();
    Frames();
    EXPECT_EQ(executor.ScreensScroll.Get(), &strip);
    // The shop's route of the exchange window: an animated move of 0.6 s, the index clamped.
    strip.MoveToScreen(-2);
    EXPECT_EQ(strip.CurrentScreenIndex(), 0);
    Seconds(0.55f);
    EXPECT_TRUE(strip.IsMoving());
    Seconds(0.1f);
    EXPECT_FALSE(strip.IsMoving());
    // The tutorial's lock of the main screen.
    int locked = 0;
    strip.OnMoveToLockScreen.Add([&] { ++locked; });
    strip.IsLockMove = true;
    strip.SetCurrentScreenIndex(2);
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(strip.CurrentScreenIndex(), 0);
    strip.IsLockMove = false;
    // The campaign screen switches the screen off and back on, and sets the header's modes.
    strip.SetActiveScreenEnabled(false);
    EXPECT_TRUE(Drawing(strip).empty());
    strip.SetActiveScreenEnabled(true);
    EXPECT_EQ(Drawing(strip), std::vector<int>{0});
    engine::GameObject& headerObject = Box("Header", canvas->transform(), 0, 1700, 1080, 200, false);
    Header& header = headerObject.AddComponent<Header>();
    header.SetCampaignHeader();
    EXPECT_EQ(header.CurrentMode(), Header::Mode::Campaign);
    header.SetScreenMode(strip.CurrentScreenIndex());
    EXPECT_EQ(header.CurrentMode(), Header::Mode::Shop);
    // The level track takes its slot when it wakes.
    engine::GameObject& trackObject = Box("Track", canvas->transform(), 0, 0, 10, 10, false);
    trackObject.SetActive(false);
    auto& track = trackObject.AddComponent<ProgressVisualizer>();
    trackObject.SetActive(true);
    EXPECT_EQ(executor.ProgressVisualizer.Get(), &track);
    // The shelves tip leads to the village through the strip's own interface.
    IScreenStrip& asStrip = strip;
    asStrip.MoveToScreen(ScreensScroll::villageScreenIndex, true);
    EXPECT_EQ(strip.CurrentScreenIndex(), 3);
    // The shared widgets the other piece names exist with their operations.
    static_assert(std::is_base_of_v<Quenth::Singleton<UIConfirmMenu>, UIConfirmMenu>);
    static_assert(std::is_base_of_v<Tip, ClickableTip>);
    static_assert(std::is_base_of_v<ClickableTip, ShelvesTip>);
    [[maybe_unused]] void (UIConfirmMenu::*setText)(const std::string&, const std::string&) = &UIConfirmMenu::SetText;
    [[maybe_unused]] void (UI::Elements::ScrollHelper::*scrollTo)(const engine::RectTransform&, bool) =
        &UI::Elements::ScrollHelper::ScrollToItem;
    [[maybe_unused]] engine::Event<> ButtonAnimator::*broken = &ButtonAnimator::OnClickBroken;
}

}  // namespace
}  // namespace atoll_test
