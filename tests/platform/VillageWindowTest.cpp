// The village screen in a real window after the headless player's village routine: the island
// with the town hall's model on its screen of the home strip, the shop used through taps and the new
// building selected.
#ifdef ATOLL_HAVE_WINDOW
#include <filesystem>

#include "tests/platform/Pictures.h"
#include "tests/platform/TestDisplay.h"

namespace atoll_test {
namespace {

namespace fs = std::filesystem;
using engine::Color32;

TEST(VillageWindow, AfterTheVillageRoutineTheVillageScreenShowsItsTownHall) {
    if (!EnsureDisplay()) GTEST_SKIP() << "no X server could be started";
    const fs::path dir = TempPictureDir();
    // The home tour after the routine photographs each screen; the village is screen 3.
    const fs::path shots = dir / "shots";
    const GameRun run = RunGameInWindow("--autoplay --frames 20000 --size 360x640 --screenshot-dir " + shots.string() + " --data-dir " +
                                        (dir / "data").string());
    const fs::path shot = shots / "screen-3.png";
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* line : {"[Village] menu BuildingShop shown", "[Village] Treasury reached level 0", "[Village] selected Treasury",
                             "[Autoplay] chain finished"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    EXPECT_EQ(run.output.find("FAILED"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("quit after 20000 frames"), std::string::npos) << "the pictures waited for the routine";

    const Picture p = LoadPicture(shot);
    ASSERT_EQ(p.width, 360) << run.output;
    ASSERT_EQ(p.height, 640);
    // The town hall's face towards the camera, in the upper left of the view (the camera eases
    // on real time, so its model is looked for in a box rather than at one pixel).
    EXPECT_GT(p.Count(20, 300, 200, 500, Color32(133, 107, 62, 255)), 800) << "the town hall's model";
    if (const char* keep = std::getenv("ATOLL_TEST_PICTURES"))
        fs::copy_file(shot, fs::path(keep) / "VillageWindow.png", fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace atoll_test
#endif
