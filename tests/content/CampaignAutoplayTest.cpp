// The campaign's part of the headless player, run as the game on a fresh folder: every level
// the run reaches paid once, in rising order, as "Progression" says; the map before and after
// mission 0's battle; and a plain second boot that pays nothing again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json Prefs(const fs::path& data) {
    std::ifstream in(data / "prefs.json");
    return nlohmann::json::parse(in, nullptr, false);
}

std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) found.push_back((*it)[1]);
    return found;
}

TEST(CampaignAutoplayTest, LevelsArePaidOnceInOrderTheMissionIsPlayedAndASecondBootPaysNothing) {
    atoll_test::TempDir temp{"atoll-campaign-play"};
    const fs::path data = temp.path() / "fresh";
    const atoll_test::GameRun run = atoll_test::RunGame("--headless --autoplay --seed 5 --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("FAILED"), std::string::npos) << run.output;

    // The raid's set-up reaches level index 4; the mission's XP stays below level index 5.
    const auto levels = Matches(run.output, R"(\[Campaign\] level index (\d+) paid: Coins \+\d+ Boards \+\d+ Gems \+\d+ chest)");
    EXPECT_THAT(levels, ::testing::ElementsAre("1", "2", "3", "4")) << run.output;
    EXPECT_NE(run.output.find("[Campaign] level index 1 paid: Coins +300 Boards +400 Gems +5 chest SmallBox: "), std::string::npos);
    const auto maps = Matches(run.output, R"(\[Campaign\] map frame \d+: chapter 0, (\d)/8 done, next mission)");
    EXPECT_THAT(maps, ::testing::ElementsAre("0", "1")) << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(\[Campaign\] briefing mission 0 "[^"]+": power \d+ coins \d+ boards \d+)")));
    EXPECT_TRUE(std::regex_search(run.output,
                                  std::regex(R"(\[Campaign\] battle mission 0 result (Friend|Enemy) stars \d xp \d+ coins \d+ boards \d+)")));
    EXPECT_NE(run.output.find("[Campaign] home: last completed -1 -> 0"), std::string::npos) << run.output;

    const auto first = Prefs(data);
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["int"].value("LastAwardedLevel", -9), 4);
    const atoll_test::GameRun again = atoll_test::RunGame("--headless --frames 300 --seed 5 --data-dir " + data.string());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const auto second = Prefs(data);
    for (const char* key : {"Coins", "Boards", "Gems", "LastAwardedLevel"})
        EXPECT_EQ(second["int"].value(key, -1), first["int"].value(key, -2)) << key;
}

}  // namespace
