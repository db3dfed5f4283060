// The army's part of the headless player, run as the game: what it prints, what a second run
// reads back, the chest a seed gives, and army files full of garbage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string output;

    // The text after "[Army] <key> " on its line, or empty.
    std::string After(const std::string& key) const {
        const std::string marker = "[Army] " + key + " ";
        const auto at = output.find(marker);
        if (at == std::string::npos) return {};
        const auto start = at + marker.size();
        return output.substr(start, output.find('\n', start) - start);
    }
};

GameRun Play(const fs::path& data, int seed) {
    atoll_test::GameRun raw =
        atoll_test::RunGame("--headless --autoplay --seed " + std::to_string(seed) + " --data-dir " + data.string());
    GameRun run;
    run.status = raw.exitCode;
    run.output = std::move(raw.output);
    return run;
}

class ArmyAutoplayTest : public ::testing::Test {
protected:
    // A data folder whose player has seen the consent and the tutorial.
    fs::path Folder(const std::string& name) {
        const fs::path data = temp.path() / name;
        fs::create_directories(data);
        std::ofstream(data / "prefs.json") << R"({"int":{"complete_tutorial":1,"privacy_accepted":1}})";
        return data;
    }
    atoll_test::TempDir temp{"atoll-army-play"};
};

TEST_F(ArmyAutoplayTest, ASecondRunReadsBackWhatTheFirstSaved) {
    const fs::path data = Folder("two-runs");
    const GameRun first = Play(data, 11);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output.find("FAILED"), std::string::npos) << first.output;
    const std::regex digest("[0-9a-f]{16}");
    EXPECT_TRUE(std::regex_match(first.After("loaded"), digest)) << first.output;
    EXPECT_TRUE(std::regex_match(first.After("saved"), digest)) << first.output;
    EXPECT_TRUE(std::regex_match(first.After("chest SmallBox:"), std::regex("[A-Za-z]+ x[0-9]+(, [A-Za-z]+ x[0-9]+)*")))
        << first.output;
    // The first card of the list is dragged onto the first empty slot; the fresh shelf has its
    // Pirate in slot 0.
    std::smatch drag;
    ASSERT_TRUE(std::regex_search(first.output, drag, std::regex(R"(\[Army\] drag ([A-Za-z]+) card from \(\d+, \d+\) to \(\d+, \d+\))")))
        << first.output;
    EXPECT_EQ(first.After("ship 0 slot 1 <-"), drag[1].str() + ".0") << first.output;
    // The raid after this routine may put squads aboard (its set-up step); what the next run
    // reads is the army as the first run left it.
    EXPECT_TRUE(std::regex_match(first.After("final"), digest)) << first.output;

    const GameRun second = Play(data, 12);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.find("FAILED"), std::string::npos) << second.output;
    EXPECT_EQ(second.After("loaded"), first.After("final"));
    // The first run's raid left a profile that can raid: no second set-up.
    EXPECT_EQ(second.output.find("[Raid] set-up"), std::string::npos) << second.output;
}

TEST_F(ArmyAutoplayTest, OneSeedGivesOneChestAndGarbageFilesAreKeptAsideForDefaults) {
    const GameRun first = Play(Folder("first"), 21);
    ASSERT_EQ(first.status, 0) << first.output;

    const fs::path garbage = Folder("garbage");
    for (const char* file : {"AllCards.bson", "AllUnits.bson", "Shelves.bson"})
        std::ofstream(garbage / file) << "\x01 not a save {";
    const GameRun again = Play(garbage, 21);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.output.find("FAILED"), std::string::npos) << again.output;
    EXPECT_EQ(again.After("chest SmallBox:"), first.After("chest SmallBox:"));
    EXPECT_EQ(again.After("loaded"), first.After("loaded"));
    EXPECT_EQ(again.After("saved"), first.After("saved"));
    for (const char* file : {"AllCards.bson", "AllUnits.bson", "Shelves.bson"}) {
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(garbage)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(std::string(file) + ".corrupt-", 0) == 0) {
                ++kept;
                std::ifstream in(entry.path(), std::ios::binary);
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\x01 not a save {");
            }
        }
        EXPECT_EQ(kept, 1) << file;
    }
}

}  // namespace
