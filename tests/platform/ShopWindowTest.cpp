// The shop screen in a real window: its section buttons, the chest carousel, and after the Gems
// button the Gem pack tiles in their colour with the store's prices.
#ifdef ATOLL_HAVE_WINDOW
#include <cstdlib>
#include <filesystem>

#include "army/ArmyStores.h"
#include "content/UIBuild.h"
#include "content/catalogues/Catalogues.h"
#include "content/shop/ShopScreen.h"
#include "engine/platform/Graphics.h"
#include "engine/platform/sdl/SdlFrontEnd.h"
#include "engine/storage/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScript.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/profile/PlayerData.h"
#include "shop/IAPController.h"
#include "shop/UIShop.h"
#include "tests/platform/Pictures.h"
#include "tests/platform/SceneFixture.h"
#include "tests/platform/TestDisplay.h"

namespace fs = std::filesystem;
using namespace engine;

namespace atoll_test {
namespace {

// Puts an SDL window on the fixture's runtime and points saved data at a temporary folder, so the
// test starts from a new PlayerData. Shoot drives the window by hand, one step at a time, and
// returns the last frame as a Picture.
class ShopWindowTest : public SceneFixture {
protected:
    void SetUp() override {
        if (!EnsureDisplay()) GTEST_SKIP() << "no X server could be started";
        // Must precede the base SetUp, which copies it into the runtime's options.
        headless = false;
        SceneFixture::SetUp();
        std::string error;
        WindowOptions wo;
        wo.width = kWidth;
        wo.height = kHeight;
        window = SdlFrontEnd::Create(wo, error);
        ASSERT_TRUE(window) << error;
        window->Attach(*runtime);
        dir = TempPictureDir();
        // Redirected before the profile and the stores are made, so that files saved under the
        // persistent path go into the folder TearDown deletes.
        Files::SetPersistentDataPath(dir / "data");
        Configs::Reset();
        Scriptables::Forget();
        Scriptables::Register({std::make_shared<PlayerData>(), content::MakeTemplateContainer(), content::MakeSpriteList()});
        ArmyStores::Create();
    }
    // This also runs after a skipped SetUp, when window is null and dir is empty. The window,
    // attached to the runtime, is released before the base class destroys that runtime.
    void TearDown() override {
        Scriptables::Forget();
        Configs::Reset();
        window.reset();
        SceneFixture::TearDown();
        Files::SetPersistentDataPath(Files::DefaultPersistentDataPath());
        if (!dir.empty()) fs::remove_all(dir);
    }
    // Steps the game and captures the last frame before presenting it, since a back buffer's
    // contents are not guaranteed after a swap. With frames = 5, four are presented in the loop
    // and the fifth after the capture.
    Picture Shoot(int frames, const std::string& name) {
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents(*runtime);
            runtime->Step(1.0f / 60.0f);
            if (i + 1 < frames) window->Present();
        }
        const fs::path file = dir / "shot.png";
        EXPECT_TRUE(Graphics::CaptureScreenshot(file.string()));
        window->Present();
        // Set ATOLL_TEST_PICTURES=DIR to look at what the test saw.
        if (const char* keep = std::getenv("ATOLL_TEST_PICTURES"))
            fs::copy_file(file, fs::path(keep) / ("Shop" + name + ".png"), fs::copy_options::overwrite_existing);
        // The pixels are copied into memory, so the next shot may overwrite the same file.
        return LoadPicture(file);
    }

    std::unique_ptr<SdlFrontEnd> window;
    fs::path dir;
};

TEST_F(ShopWindowTest, ScreenZeroShowsItsSectionsAndTheGemPacksInTheirColour) {
    engine::GameObject::Create("BootScripts").AddComponent<IAP::IAPController>();
    content::ui::EventSystem();
    engine::GameObject& canvas = content::ui::Canvas("StartCanvas");
    content::ui::Panel("Backdrop", canvas.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.06f, 0.2f, 0.3f, 1.0f});
    content::shop::BuildShopScreen(canvas.transform(), {});

    // y = 790 counts from the bottom: it is row 960 - 1 - 790 = 169 from the top.
    const Picture chests = Shoot(5, "Chests");
    // The four section buttons across the top, each in the colour of what it sells.
    EXPECT_TRUE(Near(chests.At(30, 790), Color32(140, 87, 41, 255), 20)) << "Chests";
    EXPECT_TRUE(Near(chests.At(160, 790), Color32(133, 69, 199, 255), 20)) << "Gems";
    EXPECT_TRUE(Near(chests.At(300, 790), Color32(161, 115, 71, 255), 20)) << "Boards";
    EXPECT_TRUE(Near(chests.At(430, 790), Color32(219, 173, 41, 255), 20)) << "Coins";
    // The centred chest of the carousel, the first one.
    EXPECT_TRUE(Near(chests.At(270, 560), Color32(140, 87, 41, 255), 30)) << "the SmallBox in the carousel";

    // The tap has to succeed, or the checks below would look at the wrong section.
    ASSERT_TRUE(UIScript::Tap("StartCanvas/ShopScreen/Sections/Gems"));
    // Sixty steps give the shop one second of game time to respond to the tap.
    const Picture gems = Shoot(60, "Gems");
    EXPECT_TRUE(Near(gems.At(20, 390), Color32(133, 69, 199, 255), 20)) << "the small pack's tile";
    GameObject* price = UIScript::Find("StartCanvas/ShopScreen/Scroll/Content/Gems/Tiles/crystalls_small_pack/Buy/Text");
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_TRUE(price);
    EXPECT_EQ(price->GetComponent<Text>()->text(), "$0.99") << "the store answered";
}

}  // namespace
}  // namespace atoll_test
#endif
