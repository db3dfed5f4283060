// The first lesson in a real window, as the headless player's tutorial follower photographs it:
// the welcome bubble, then the village tab under the darkening with its hole.
#ifdef ATOLL_HAVE_WINDOW
#include <filesystem>

#include "tests/platform/Pictures.h"
#include "tests/platform/TestDisplay.h"

namespace atoll_test {
namespace {

namespace fs = std::filesystem;
using engine::Color32;

// Mean brightness (0 to 255) of the box [x0, x1) × [y0, y1).
double Brightness(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color32 c = p.At(x, y);
            sum += (c.r + c.g + c.b) / 3.0;
            ++n;
        }
    return n ? sum / n : 0.0;
}

TEST(TutorialWindow, TheWelcomeBubbleAndTheVillageTabInItsHole) {
    if (!EnsureDisplay()) GTEST_SKIP() << "no X server could be started";
    const fs::path dir = TempPictureDir();
    const fs::path shots = dir / "shots";
    const GameRun run = RunGame("--autoplay --frames 900 --size 360x640 --screenshot-dir " + shots.string() + " --data-dir " +
                                    (dir / "data").string(),
                                "ASAN_OPTIONS=detect_leaks=0", FirstSession::Play);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[Tutorial] tap hole bottombar.3"), std::string::npos) << run.output;

    // The welcome bubble in the middle of the screen, in its parchment colour.
    const Picture dialog = LoadPicture(shots / "tutorial-dialog.png");
    ASSERT_EQ(dialog.width, 360) << run.output;
    EXPECT_GT(dialog.Count(80, 275, 280, 360, Color32(250, 242, 217, 255)), 4000) << "the bubble";

    // The hole over the village tab (bottom bar, fourth of five) is lighter than the main tab
    // beside it under the darkening.
    const Picture highlight = LoadPicture(shots / "tutorial-highlight.png");
    ASSERT_EQ(highlight.width, 360);
    const double inside = Brightness(highlight, 262, 15, 296, 50);
    const double outside = Brightness(highlight, 160, 15, 200, 50);
    EXPECT_GT(inside, outside * 1.5) << "inside " << inside << ", outside " << outside;
    EXPECT_GT(Brightness(highlight, 262, 15, 296, 50), Brightness(highlight, 20, 560, 340, 620)) << "the top is dark too";
    if (const char* keep = std::getenv("ATOLL_TEST_PICTURES")) {
        fs::copy_file(shots / "tutorial-dialog.png", fs::path(keep) / "TutorialWindow-dialog.png", fs::copy_options::overwrite_existing);
        fs::copy_file(shots / "tutorial-highlight.png", fs::path(keep) / "TutorialWindow-highlight.png",
                      fs::copy_options::overwrite_existing);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace atoll_test
#endif
