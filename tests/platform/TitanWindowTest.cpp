// A raid in a window with a titan in the roster: a ship card's transport lies off the beach
// with its ropes down, and health bars float over what has been hit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/Pictures.h"
#include "tests/platform/TestDisplay.h"

namespace atoll_test {
namespace {

namespace fs = std::filesystem;
using engine::Color32;

TEST(GameWindow, ARaidShowsTheTransportOffTheBeachAndHealthBarsAfterTheFirstHits) {
    if (!EnsureDisplay()) GTEST_SKIP() << "no X server could be started";
    const fs::path dir = TempPictureDir();
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "titans_all.bson") << R"({"$id": "1", "$type": "std.vector`1[[TitanData, Atoll]], Std", "$values": [
        {"$id": "2", "$type": "TitanData, Atoll", "type": 20, "level": 0, "_stamina": 40.0, "OnStaminaChanged": null}]})";
    const fs::path shot = dir / "titan.png";
    const GameRun run = RunGame("--autoplay --battle Usual --seed 7 --frames 900 --size 360x640 --screenshot " + shot.string() +
                                " --data-dir " + (dir / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* line : {"[Raid] card placed 1", "[Raid] shot titan", "[Raid] transport landed 1 squads"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;

    const Picture p = LoadPicture(shot);
    ASSERT_EQ(p.width, 360) << run.output;
    // The hull in the sea below the beach, between the ropes.
    EXPECT_GT(p.Count(140, 40, 220, 85, Color32(115, 76, 43, 255), 24), 500);
    // The enemy's bars are flat red over the buildings and units they hit.
    EXPECT_GT(p.Count(0, 100, 360, 450, Color32(230, 51, 38, 255), 10), 3);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace atoll_test
