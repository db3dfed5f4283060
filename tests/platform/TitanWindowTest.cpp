// Titans outside the tests' own worlds: the regeneration of a plain boot, and a raid in a
// window with a titan in the roster (a ship card's transport off the beach with its ropes down,
// health bars over what has been hit).
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/Pictures.h"
#include "tests/platform/TestDisplay.h"

namespace atoll_test {
namespace {

namespace fs = std::filesystem;
using engine::Color32;

std::string RosterAt(float stamina) {
    return R"({"$id": "1", "$type": "std.vector`1[[TitanData, Atoll]], Std", "$values": [
        {"$id": "2", "$type": "TitanData, Atoll", "type": 20, "level": 0, "_stamina": )" +
           std::to_string(stamina) + R"(, "OnStaminaChanged": null}]})";
}

// The UTC moment `hours` from now, as the regeneration writes its mark.
std::string MarkIn(int hours) {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + std::chrono::hours(hours));
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

float SavedStamina(const fs::path& data) {
    std::ifstream in(data / "titans_all.bson");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const auto at = s.find("\"_stamina\":");
    return at == std::string::npos ? -1.0f : std::stof(s.substr(at + 11));
}

// A plain boot to the home scene credits the time since the saved mark; a mark in the future
// (a clock set back since) credits nothing.
TEST(TitanBoot, APlainBootCreditsTheHoursSinceTheMarkAndNothingForAMarkAhead) {
    struct Case {
        int hours;
        float stamina;
    };
    for (const Case c : {Case{-5, 100.0f}, Case{5, 10.0f}}) {
        SCOPED_TRACE(c.hours);
        const fs::path dir = TempPictureDir();
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "titans_all.bson") << RosterAt(10.0f);
        std::ofstream(dir / "data" / "prefs.json")
            << R"({"int": {"privacy_accepted": 1}, "string": {"LastSession1": ")" + MarkIn(c.hours) + R"("}})";
        const GameRun run = RunGame("--headless --frames 120 --data-dir " + (dir / "data").string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NEAR(SavedStamina(dir / "data"), c.stamina, 0.1f) << run.output;
        fs::remove_all(dir);
    }
}

TEST(GameWindow, ARaidShowsTheTransportOffTheBeachAndHealthBarsAfterTheFirstHits) {
    if (!EnsureDisplay()) GTEST_SKIP() << "no X server could be started";
    const fs::path dir = TempPictureDir();
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "titans_all.bson") << RosterAt(40.0f);
    const fs::path shot = dir / "titan.png";
    const GameRun run = RunGameInWindow("--autoplay --battle Usual --seed 7 --frames 900 --size 360x640 --screenshot " + shot.string() +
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
