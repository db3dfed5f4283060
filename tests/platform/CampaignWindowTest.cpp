// The campaign map in a real window, after the first mission was won: its button carries the
// green check mark and the next mission glows gold around its face.
#ifdef ATOLL_HAVE_WINDOW
#include <cstdlib>
#include <filesystem>

#include "army/LevelRewardCard.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignMap.h"
#include "campaign/CampaignMapButton.h"
#include "campaign/CampaignScreen.h"
#include "campaign/LevelRewardPanel.h"
#include "content/UIBuild.h"
#include "content/campaign/CampaignScreenContent.h"
#include "content/catalogues/Catalogues.h"
#include "engine/platform/Graphics.h"
#include "engine/platform/sdl/SdlFrontEnd.h"
#include "engine/storage/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIScript.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "tests/platform/Pictures.h"
#include "tests/platform/SceneFixture.h"
#include "tests/platform/TestDisplay.h"

namespace fs = std::filesystem;
using namespace engine;

namespace atoll_test {
namespace {

// Draws the campaign screens in a real SDL window and checks both pixels and object state. SetUp
// brings up the display, the runtime and the window, then points saved data at a temporary
// directory and registers the content. A test builds its screen, calls Shoot to run frames and
// capture the last one, and uses PointOf to find the pixel to sample on a given widget. TearDown
// puts the global configuration, scriptables and data path back, and also has to cope with a SetUp
// that stopped early.
class CampaignWindowTest : public SceneFixture {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once, but GoogleTest still calls TearDown, which then
        // finds a null window and an empty dir.
        if (!EnsureDisplay()) GTEST_SKIP() << "no X server could be started";
        // Has to be set before the base SetUp runs, so that the base already sees it.
        headless = false;
        SceneFixture::SetUp();
        std::string error;
        WindowOptions wo;
        wo.width = kWidth;
        wo.height = kHeight;
        window = SdlFrontEnd::Create(wo, error);
        // Returns on failure, so the null window is not used in the Attach below.
        ASSERT_TRUE(window) << error;
        window->Attach(*runtime);
        dir = TempPictureDir();
        // Keeps the campaign progress a test sets inside the temporary directory, which TearDown
        // deletes.
        Files::SetPersistentDataPath(dir / "data");
        Configs::Reset();
        Scriptables::Forget();
        Scriptables::Register(content::ScriptablesList());
    }
    void TearDown() override {
        Scriptables::Forget();
        Configs::Reset();
        // The window was attached to the runtime, so it is released before the base class tears
        // down.
        window.reset();
        SceneFixture::TearDown();
        Files::SetPersistentDataPath(Files::DefaultPersistentDataPath());
        // dir is still empty if SetUp was skipped or the window could not be created; then there
        // is nothing to delete.
        if (!dir.empty()) fs::remove_all(dir);
    }
    Picture Shoot(int frames, const std::string& name = "CampaignMap") {
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents(*runtime);
            runtime->Step(1.0f / 60.0f);
            // The last frame is not presented here but after the capture, because a back buffer's
            // contents are not dependable once swapped. With 60 frames, 59 are presented in the
            // loop and the last one below.
            if (i + 1 < frames) window->Present();
        }
        const fs::path file = dir / "shot.png";
        EXPECT_TRUE(Graphics::CaptureScreenshot(file.string()));
        window->Present();
        // Set ATOLL_TEST_PICTURES=DIR to look at what the test saw.
        if (const char* keep = std::getenv("ATOLL_TEST_PICTURES"))
            fs::copy_file(file, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing);
        return LoadPicture(file);
    }
    // A point of `part` in screen pixels, at fractions of its rect.
    static Vector2 PointOf(const GameObject& part, Vector2 at) {
        // The cast to a reference throws std::bad_cast if the part has no RectTransform. Corners 0
        // and 2 are opposite, so for x running from 100 to 300 a fraction of 0.06 gives 112.
        const auto corners = dynamic_cast<const RectTransform&>(part.transform()).GetWorldCorners();
        return {corners[0].x + (corners[2].x - corners[0].x) * at.x, corners[0].y + (corners[2].y - corners[0].y) * at.y};
    }

    std::unique_ptr<SdlFrontEnd> window;
    fs::path dir;
};

TEST_F(CampaignWindowTest, TheFirstMissionWonShowsItsCheckMarkAndTheNextOneGlows) {
    // Index 0 is the first mission, so button 0 counts as won and button 1 is next. It is set
    // before the screen is built, so the build already finds it.
    Campaign::SetLastCompletedCampaignIndex(0);
    GameObject& canvas = content::ui::Canvas("StartCanvas");
    content::ui::EventSystem();
    engine::UI::CreateUIObject("SafeArea", &canvas.transform()).AddComponent<SafeAreaSingletone>();
    CampaignScreen& screen = content::campaign::BuildCampaignScreen(canvas.transform(), nullptr);
    screen.gameObject().SetActive(true);
    const Picture p = Shoot(60);  // built, then scrolled to mission 1
    // Points are computed in window pixels, so the picture must have the window's width for them
    // to land on the right spot.
    ASSERT_EQ(p.width, kWidth);

    const auto buttons = screen._campaignMap->Buttons();
    // Guards the use of buttons 0 and 1 below.
    ASSERT_GE(buttons.size(), 2u);
    const GameObject& check = *buttons[0]->completedCheckmark;
    ASSERT_TRUE(check.activeInHierarchy());
    const Vector2 mark = PointOf(check, {0.15f, 0.15f});  // off the "v" drawn on it
    EXPECT_TRUE(Near(p.At(static_cast<int>(mark.x), static_cast<int>(mark.y)), Color32(Color{0.2f, 0.75f, 0.3f, 1.0f})))
        << "check mark at " << mark.x << ", " << mark.y;

    const GameObject& glow = *buttons[1]->glow;
    ASSERT_TRUE(glow.activeInHierarchy());
    // The ring of glow left of the face: gold over the map's sand.
    const Vector2 ring = PointOf(glow, {0.06f, 0.5f});
    const Color32 seen = p.At(static_cast<int>(ring.x), static_cast<int>(ring.y));
    // Bounds instead of an exact colour, because the glow is blended with the map below it: gold
    // is high in red and green and low in blue.
    EXPECT_GT(seen.r, 200) << "glow at " << ring.x << ", " << ring.y;
    EXPECT_GT(seen.g, 170);
    EXPECT_LT(seen.b, 120);
    // Looks at the object's own flag, so a hidden parent could not make this pass by accident.
    EXPECT_FALSE(buttons[1]->completedCheckmark->activeSelf());
}

TEST_F(CampaignWindowTest, TheLevelUpPanelShowsTheLevelItsRewardCardsAndTheCollectButton) {
    GameObject& canvas = content::ui::Canvas("StartCanvas");
    content::ui::EventSystem();
    GameObject& overlays = engine::UI::CreateUIObject("Overlays", &canvas.transform());
    dynamic_cast<RectTransform&>(overlays.transform()).StretchToParent();
    engine::UI::CreateUIObject("SafeArea", &canvas.transform()).AddComponent<SafeAreaSingletone>();
    LevelRewardPanel& panel = content::campaign::BuildLevelUpPanel(overlays.transform(), nullptr, nullptr);
    Shoot(2);
    ASSERT_TRUE(panel.GetReward(3));
    const Picture p = Shoot(10, "LevelUp");
    ASSERT_EQ(p.width, kWidth);
    // The level passed in counts from zero, so 3 is shown as "4".
    EXPECT_EQ(panel._levelText->text(), "4");
    // IceWarrior, FrostyShooter, the LargeBox, Gems, Coins, Boards.
    EXPECT_EQ(panel.RewardCards().size(), 6u);
    // Samples close to the left edge at half height, away from the middle of the button.
    const Vector2 button = PointOf(panel._confirmButton->gameObject(), {0.08f, 0.5f});
    EXPECT_TRUE(Near(p.At(static_cast<int>(button.x), static_cast<int>(button.y)), Color32(Color{0.2f, 0.75f, 0.3f, 1.0f})))
        << "Collect at " << button.x << ", " << button.y;
    // The cards stand side by side, five to a row, each drawn where it stands.
    const auto cards = panel.RewardCards();
    // Covers the first row only, since card 5 starts the next one. The size test is needed because
    // the count above is an EXPECT and does not stop the test.
    for (std::size_t k = 1; k < 5 && k < cards.size(); ++k)
        EXPECT_GT(cards[k]->transform().position().x, cards[k - 1]->transform().position().x + 50.0f) << k;
    ASSERT_EQ(cards.size(), 6u);
    // World y grows upwards, so the sixth card, in the second row, has the smaller y.
    EXPECT_LT(cards[5]->transform().position().y, cards[0]->transform().position().y - 50.0f);
}

}  // namespace
}  // namespace atoll_test
#endif
