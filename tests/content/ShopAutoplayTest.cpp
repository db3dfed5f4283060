// The shop's part of the headless player, run as the game on fresh folders: a Gem pack bought
// and granted once, Boards bought for Gems, and a pending purchase granted by a later plain
// boot exactly once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Runs the game as a separate process on a temporary data folder and judges it by its exit code,
// its printed lines and the preferences it leaves behind. Play starts the headless routine and
// Folder prepares the player's files beforehand. The folder is what carries state from one run to
// the next, so the pending test reuses one folder for three boots and counts the grants in each.
struct GameRun {
    int status = -1;
    std::string output;
    // Occurrences are counted over the whole output, so one line can add more than one.
    int Count(const std::string& part) const {
        int n = 0;
        for (auto at = output.find(part); at != std::string::npos; at = output.find(part, at + 1)) ++n;
        return n;
    }
};

GameRun Play(const fs::path& data, const std::string& extra = "") {
    // The seed is fixed, so runs differ by what their data folder holds and by the extra
    // arguments.
    atoll_test::GameRun raw = atoll_test::RunGame("--headless --autoplay --seed 5 --data-dir " + data.string() + " " + extra);
    GameRun run;
    run.status = raw.exitCode;
    run.output = std::move(raw.output);
    return run;
}

class ShopAutoplayTest : public ::testing::Test {
protected:
    // A data folder whose player has seen the consent and the tutorial; `outcome` set for the local store.
    fs::path Folder(const std::string& name, const std::string& outcome = "") {
        const fs::path data = temp.path() / name;
        fs::create_directories(data);
        std::ofstream(data / "prefs.json") << R"({"int":{"complete_tutorial":1,"privacy_accepted":1}})";
        // Written only when an outcome is given: "pending" yields
        // {"store.local.outcome":"pending"}. Without the file the store keeps its default outcome.
        if (!outcome.empty()) std::ofstream(data / "settings.json") << R"({"store.local.outcome":")" + outcome + R"("})";
        return data;
    }
    // Gives -1 when the file is missing or is not a JSON object, since parsing is told not to
    // throw. An absent key counts as 1, so only a stored 0 shows that the first purchase was used
    // up.
    static int FirstPurchase(const fs::path& data) {
        std::ifstream in(data / "prefs.json");
        const auto prefs = nlohmann::json::parse(in, nullptr, false);
        return prefs.is_object() ? prefs["int"].value("first_purchase", 1) : -1;
    }
    atoll_test::TempDir temp{"atoll-shop-play"};
};

TEST_F(ShopAutoplayTest, APackIsGrantedOnceAndBoardsAreBoughtForGems) {
    const fs::path data = Folder("fresh");
    const GameRun run = Play(data);
    ASSERT_EQ(run.status, 0) << run.output;
    if (run.Count("[Shop] skipped: no shop screen")) GTEST_SKIP() << "the home screens hold no shop yet";
    EXPECT_EQ(run.Count("FAILED"), 0) << run.output;
    std::smatch tx;
    // The captured transaction id goes into the next pattern, so the grant must belong to this
    // very request. The match points into run.output, which therefore has to stay alive and
    // unchanged.
    ASSERT_TRUE(std::regex_search(run.output, tx, std::regex(R"(\[Shop\] gem pack crystalls_small_pack requested (\S+))"))) << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(\[Shop\] granted crystalls_small_pack )" + tx[1].str() +
                                                          R"(: Gems (\d+) -> \d+)")))
        << run.output;
    std::smatch gems;
    ASSERT_TRUE(std::regex_search(run.output, gems, std::regex(R"(Gems (\d+) -> (\d+)\n)"))) << run.output;
    // The groups are before and after, so a change from 0 to 100 passes.
    EXPECT_EQ(std::stoi(gems[2]) - std::stoi(gems[1]), 100);
    std::smatch boards;
    ASSERT_TRUE(std::regex_search(run.output, boards,
                                  std::regex(R"(\[Shop\] bought Boards x1000 for 10 Gems: Boards (\d+) -> (\d+), Gems (\d+) -> (\d+))")))
        << run.output;
    EXPECT_EQ(std::stoi(boards[2]) - std::stoi(boards[1]), 1000);
    // Spending turns the subtraction round: Gems going from 100 to 90 give 10.
    EXPECT_EQ(std::stoi(boards[3]) - std::stoi(boards[4]), 10);
    EXPECT_EQ(run.Count("[IAP] granted"), 1);
    EXPECT_EQ(FirstPurchase(data), 0);
}

TEST_F(ShopAutoplayTest, APendingPurchaseIsGrantedByTheNextPlainBootAndNeverAgain) {
    const fs::path data = Folder("pending", "pending");
    const GameRun pending = Play(data);
    ASSERT_EQ(pending.status, 0) << pending.output;
    if (pending.Count("[Shop] skipped: no shop screen")) GTEST_SKIP() << "the home screens hold no shop yet";
    EXPECT_EQ(pending.Count("FAILED"), 0) << pending.output;
    EXPECT_TRUE(std::regex_search(pending.output, std::regex(R"(\[Shop\] purchase \S+ pending)"))) << pending.output;
    EXPECT_EQ(pending.Count("[IAP] granted"), 0);

    // Only the store's setting is removed. The saved game stays in the folder, and with it the
    // purchase still waiting.
    fs::remove(data / "settings.json");
    const GameRun plain = Play(data);
    ASSERT_EQ(plain.status, 0) << plain.output;
    EXPECT_EQ(plain.Count("[IAP] granted"), 2) << "the pending pack at start, then the routine's own" << plain.output;
    // A third boot on the same folder shows that the earlier grant was remembered: only one new
    // grant may appear.
    const GameRun again = Play(data);
    EXPECT_EQ(again.Count("[IAP] granted"), 1) << "only the routine's own" << again.output;
}

}  // namespace
