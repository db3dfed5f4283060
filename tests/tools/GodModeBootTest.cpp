// The real executable restoring a saved state that the cheat panel's Load state marked: the next
// start copies the state's save files and preferences in before anything reads them, once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/TestSupport.h"
#include "tools/cheats/GodMode.h"

namespace fs = std::filesystem;

namespace {

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str());
}

void WriteJson(const fs::path& path, const nlohmann::json& json) { std::ofstream(path) << json.dump(2); }

TEST(GodModeBoot, AMarkedStateIsCopiedInAtTheNextStartBeforeAnythingReadsIt) {
    char tmpl[] = "/tmp/atoll-state-XXXXXX";
    const fs::path root = mkdtemp(tmpl);
    const fs::path data = root / "data";
    const atoll_test::GameRun first = atoll_test::RunGame("--headless --autoplay --frames 400 --seed 3 --data-dir " + data.string());
    ASSERT_EQ(first.exitCode, 0) << first.output;

    // A state whose profile holds 4242 Gems, marked for the next start; meanwhile the game has 7.
    const fs::path state = data / "Saves" / "rich";
    fs::create_directories(state);
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().extension() == ".bson") fs::copy_file(entry.path(), state / entry.path().filename());
    nlohmann::json prefs = ReadJson(data / "prefs.json");
    prefs["int"]["Gems"] = 4242;
    WriteJson(state / "prefs.json", prefs);
    prefs["int"]["Gems"] = 7;
    WriteJson(data / "prefs.json", prefs);
    std::ofstream(data / "Saves" / GodMode::PendingStateFile) << "rich";

    const atoll_test::GameRun second = atoll_test::RunGame("--headless --frames 30 --data-dir " + data.string());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("State rich loaded"), std::string::npos) << second.output;
    EXPECT_EQ(ReadJson(data / "prefs.json")["int"]["Gems"], 4242) << "the values in memory did not write over it";
    EXPECT_FALSE(fs::exists(data / "Saves" / GodMode::PendingStateFile)) << "once";

    prefs["int"]["Gems"] = 9;
    WriteJson(data / "prefs.json", prefs);
    const atoll_test::GameRun third = atoll_test::RunGame("--headless --frames 30 --data-dir " + data.string());
    EXPECT_EQ(third.output.find("State rich loaded"), std::string::npos) << third.output;
    EXPECT_EQ(ReadJson(data / "prefs.json")["int"]["Gems"], 9);
    fs::remove_all(root);
}

}  // namespace
