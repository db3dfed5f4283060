// The game executable in a window (a private Xvfb and software GL when no display is named):
// it opens on the home screen, and the headless player's tour of the home screens leaves one
// picture of each screen.
#ifdef ATOLL_HAVE_WINDOW
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "content/shell/ShellArt.h"
#include "tests/platform/Pictures.h"
#include "tests/platform/TestDisplay.h"
#include "tests/support/TestSupport.h"
#include "ui/ScreensScroll.h"

namespace fs = std::filesystem;

namespace atoll_test {
namespace {

constexpr int kWidth = 360, kHeight = 640;

// A pixel of each screen's title plate, clear of its title: the plate is the screen's colour.
constexpr int kPlateX = 40, kPlateY = 454;
constexpr engine::Color32 kIslandSand(230, 204, 140, 255);
constexpr int kGemsButtonX = 105, kGemsButtonY = 540;
constexpr engine::Color32 kGemViolet(133, 69, 199, 255);

class HomeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!EnsureDisplay()) GTEST_SKIP() << "no X server could be started";
        ASSERT_TRUE(std::getenv("ATOLL_EXE")) << "ATOLL_EXE is not set";
    }
    TempDir dir{"atoll-home-window"};
};

TEST_F(HomeWindow, TheGameOpensOnTheHomeScreenAndSavesAScreenshot) {
    // A device that has accepted the consent goes straight in.
    fs::create_directories(dir.path() / "data");
    std::ofstream(dir.path() / "data" / "prefs.json") << R"({"int":{"privacy_accepted":1},"float":{},"string":{}})";
    const fs::path shot = dir.path() / "home.png";
    const GameRun run = RunGameInWindow("--frames 150 --size 360x640 --screenshot " + shot.string() + " --data-dir " + (dir.path() / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quit after 150 frames"), std::string::npos) << run.output;

    const Picture p = LoadPicture(shot);
    ASSERT_EQ(p.width, kWidth) << run.output;
    ASSERT_EQ(p.height, kHeight);
    EXPECT_GT(p.DistinctColours(), 1u) << "the picture is blank";
    EXPECT_TRUE(Near(p.At(kPlateX, kPlateY), engine::Color32(content::shell::Screens[2].colour))) << "the main screen";
}

TEST_F(HomeWindow, TheAutoplayTourLeavesAPictureOfEachScreen) {
    const fs::path shots = dir.path() / "shots";
    const GameRun run = RunGameInWindow("--autoplay --frames 3000 --size 360x640 --data-dir " + (dir.path() / "data").string() + " --screenshot-dir " +
                                        shots.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("shell tour finished in \"StartScene\" with 0 failed steps"), std::string::npos) << run.output;

    std::vector<Picture> pictures;
    for (int k = 0; k < content::shell::ScreenCount; ++k) {
        EXPECT_NE(run.output.find("[Autoplay] screen " + std::to_string(k) + " shown"), std::string::npos) << k;
        const Picture p = LoadPicture(shots / ("screen-" + std::to_string(k) + ".png"));
        ASSERT_EQ(p.width, kWidth) << "screen-" << k << ".png\n" << run.output;
        ASSERT_EQ(p.height, kHeight);
        EXPECT_GT(p.DistinctColours(), 8u) << "screen " << k << " is blank";
        if (k == ScreensScroll::shelvesScreenIndex) {
            // No plate: the card screen's own backdrop.
            EXPECT_GT(p.Count(0, 100, kWidth, 540, engine::Color32(13, 64, 102, 255)), 1000) << "the card screen";
        } else if (k == 0) {
            // No plate: the shop's section buttons under the header, Gems in its violet.
            EXPECT_TRUE(Near(p.At(kGemsButtonX, kGemsButtonY), kGemViolet, 20)) << "the shop's Gems button";
        } else if (k == ScreensScroll::villageScreenIndex) {
            // No plate: the village camera's view of the island, under the header and the bar.
            EXPECT_GT(p.Count(0, 280, kWidth, 540, kIslandSand, 30), 3000) << "the island";
        } else {
            EXPECT_TRUE(Near(p.At(kPlateX, kPlateY), engine::Color32(content::shell::Screens[k].colour))) << "screen " << k;
        }
        for (std::size_t j = 0; j < pictures.size(); ++j) EXPECT_NE(pictures[j].rgb, p.rgb) << "screens " << j << " and " << k;
        pictures.push_back(p);
    }
}

}  // namespace
}  // namespace atoll_test
#endif
