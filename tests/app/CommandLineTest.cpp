// Runs the real executable: the flags scripts rely on, and a headless run that quits cleanly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "foundation/core/DeveloperBuild.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using atoll_test::GameRun;

GameRun Atoll(const std::string& args) { return atoll_test::RunGame(args); }
// The folder is left as the game leaves it, for runs that check what the game itself writes.
GameRun AtollUntouched(const std::string& args) { return atoll_test::RunGame(args, {}, atoll_test::FirstSession::Play); }

// mkdtemp writes the unique name into its argument, hence the writable array. It creates only the
// parent: "data" does not exist yet, so its presence later shows that the game wrote something.
// Tests clean up by removing the parent.
fs::path FreshDir() {
    char tmpl[] = "/tmp/atoll-app-XXXXXX";
    return fs::path(mkdtemp(tmpl)) / "data";
}

}  // namespace

TEST(CommandLine, BadFlagsPrintUsageExitWithTwoAndWriteNothing) {
    // A flag without its value is followed directly by --data-dir and must still be refused. The
    // battle cases show that Usual takes no mission and that a mission must be a number of 0 or
    // more.
    const char* cases[] = {"--bogus", "--frames", "--frames 0", "--frames -3", "--frames 12x", "--seed abc",
                           "--data-dir", "--resources", "--screenshot", "--screenshot-dir", "--size", "--size 12",
                           "--size 10x10", "--size 640x", "--size x480", "--size 99999x100", "--battle", "--battle Nope",
                           "--battle Usual:3", "--battle Campaign:x", "--battle Campaign:-1"};
    // One folder serves all the cases, so the single check after the loop covers them together.
    fs::path dir = FreshDir();
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        GameRun r = AtollUntouched(std::string(c) + " --data-dir " + dir.string());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.output.find("usage: atoll"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(dir));
}

// The editor's routine exists in developer builds only; no other routine can be named.
TEST(CommandLine, AutoplayNamesOnlyTheEditorAndOnlyInDeveloperBuilds) {
    const fs::path dir = FreshDir();
    const GameRun editor = Atoll("--headless --autoplay editor --frames 1 --data-dir " + dir.string());
    // The constant is compiled into this test, so the test and the game must be the same kind of
    // build for the right branch to be checked.
    if (Quenth::DeveloperBuild) {
        EXPECT_EQ(editor.exitCode, 0) << editor.output;
    } else {
        EXPECT_EQ(editor.exitCode, 2) << editor.output;
        EXPECT_NE(editor.output.find("--autoplay editor needs a developer build"), std::string::npos) << editor.output;
    }
    // An unknown routine is refused in both kinds of build, with a message of its own.
    const GameRun other = Atoll("--headless --autoplay shop --frames 1 --data-dir " + dir.string());
    EXPECT_EQ(other.exitCode, 2) << other.output;
    EXPECT_NE(other.output.find("--autoplay takes no routine but 'editor'"), std::string::npos) << other.output;
    fs::remove_all(dir.parent_path());
}

TEST(CommandLine, HelpPrintsUsage) {
    GameRun r = Atoll("--help");
    // Help that was asked for is a success with 0, while the same usage text after a bad flag
    // exits with 2.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("--frames N"), std::string::npos);
}

TEST(CommandLine, AScreenshotWithoutAWindowFailsWithoutRunning) {
    fs::path dir = FreshDir();
    // The picture's path lies beside the data folder, not in it, so that folder can appear only if
    // the game ran and wrote its data.
    GameRun r = AtollUntouched("--headless --screenshot " + (dir.parent_path() / "shot.png").string() + " --data-dir " + dir.string());
    // The flags are well formed but cannot be met together, which gives 1 and not the 2 of a usage
    // error.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("--screenshot needs a window"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir));
    fs::remove_all(dir.parent_path());
}

TEST(CommandLine, AScreenshotFolderWithoutAWindowFailsWithoutRunning) {
    fs::path dir = FreshDir();
    // --autoplay may stand without a routine, so the flag after it must be read as a flag of its
    // own and not as a routine's name.
    GameRun r = AtollUntouched("--headless --autoplay --screenshot-dir " + (dir.parent_path() / "shots").string() + " --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("--screenshot-dir needs a window"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir));
    fs::remove_all(dir.parent_path());
}

TEST(CommandLine, HeadlessRunStepsTheGivenFramesAndQuits) {
    fs::path dir = FreshDir();
    GameRun r = Atoll("--headless --frames 130 --seed 7 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The game's own count is checked, since a run that stopped early could also exit with 0.
    EXPECT_NE(r.output.find("quit after 130 frames"), std::string::npos) << r.output;
    fs::remove_all(dir.parent_path());
}

TEST(CommandLine, AutoplayAcceptsTheConsentOnceAndReachesTheHomeScene) {
    fs::path dir = FreshDir();
    // Both runs share these arguments and, above all, the data folder: the second must find the
    // consent that the first one saved.
    const std::string args = "--headless --autoplay --frames 600 --seed 3 --data-dir " + dir.string();
    GameRun first = Atoll(args);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("tap LoadingCanvas/PrivacyWindow/Accept"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("autoplay finished in \"StartScene\" with 0 failed steps"), std::string::npos)
        << first.output;
    // Every analytics client keeps what it was handed.
    for (const char* service : {"social_events", "mobile_analytics", "attribution_a", "attribution_b", "game_analytics"})
        EXPECT_TRUE(fs::exists(dir / "analytics" / (std::string(service) + ".jsonl"))) << service;

    GameRun second = Atoll(args);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    // Here the tap must be absent. The run still has to reach StartScene, so a run that broke off
    // before the window would not pass.
    EXPECT_EQ(second.output.find("tap LoadingCanvas/PrivacyWindow/Accept"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("autoplay finished in \"StartScene\""), std::string::npos) << second.output;
    fs::remove_all(dir.parent_path());
}

TEST(CommandLine, ABrokenInstallIsAStartUpErrorWhileAMissingTableIsLogged) {
    const char* exe = std::getenv("ATOLL_EXE");
    // The test needs this variable to find the shipped data beside the executable, and building a
    // path from null is undefined.
    ASSERT_TRUE(exe);
    const fs::path root = FreshDir().parent_path();
    // A resources folder without the table of levels the profile is built from.
    const fs::path partial = root / "partial";
    // Works on a copy, so removing the table leaves the real data folder whole.
    fs::copy(fs::path(exe).parent_path() / "data", partial, fs::copy_options::recursive);
    fs::remove(partial / "Configs" / "ExpLVL.csv");
    std::ofstream(root / "a-file") << "not a folder";
    struct Case {
        const char* name;
        fs::path resources;
        int status;
        const char* said;
        // Whether the data folder exists afterwards: a bad resources folder must be noticed before
        // anything is written, while a missing table lets the run go on.
        bool wrote;
    };
    const Case cases[] = {
        {"missing folder", root / "nowhere", 1, "the resources folder", false},
        {"a file, not a folder", root / "a-file", 1, "the resources folder", false},
        {"a table missing", partial, 0, "ExpLVL", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case names contain spaces, so the path built from them has to stand in quotes on the
        // command line.
        const fs::path data = root / (std::string("data-") + c.name);
        GameRun r = Atoll("--headless --autoplay --frames 600 --resources " + c.resources.string() + " --data-dir \"" +
                          data.string() + "\"");
        // A missing table still ends with 0: it is named in the log, and the routine runs on
        // without it.
        EXPECT_EQ(r.exitCode, c.status) << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        EXPECT_EQ(fs::exists(data), c.wrote) << "nothing is written before the check";
    }
    fs::remove_all(root);
}

namespace {

// The summary line the base generator prints, or empty.
std::string BaseLine(const std::string& output) {
    std::smatch m;
    // The pattern ends before the line break, so the result is one whole line. It is static so
    // that it is compiled once for all calls.
    static const std::regex line(R"(\[EnemyBaseGenerator\] [A-Za-z]+ seed \d+[^\n]*)");
    return std::regex_search(output, m, line) ? m.str() : std::string();
}

// The text after "[Village] <what> " on its line, or nothing.
std::string VillageLine(const std::string& output, const std::string& what) {
    // The closing space keeps "saved" from matching a longer word that begins the same way.
    const std::string key = "[Village] " + what + " ";
    const auto at = output.find(key);
    if (at == std::string::npos) return {};
    const auto end = output.find('\n', at);
    // Without a line break after the match, end is npos and the count exceeds what is left; substr
    // then stops at the end of the text.
    return output.substr(at + key.size(), end - at - key.size());
}

}  // namespace

TEST(CommandLine, ABattleOpensAfterTheBootAndItsBaseIsTheSameForTheSameSeed) {
    struct Case {
        const char* battle;
        // Only a beginning is compared. For Usual it stops before the counts, while Training and
        // Campaign:0 have theirs fixed: 2 Pirate and 1 Militia squads make the 3.
        const char* expected;  // the start of the summary line
    };
    const Case cases[] = {
        {"Usual", "[EnemyBaseGenerator] Usual seed 7: buildings "},
        {"Training", "[EnemyBaseGenerator] Training seed 7: buildings 2 (TownHall 1, Shipyard 1), walls 0, squads 0"},
        {"Campaign:0", "[EnemyBaseGenerator] Campaign seed 7 mission 0: buildings 2 (TownHall 1, Treasury 1), walls 0, "
                       "squads 3 (Pirate 2, Militia 1), units 11, props 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.battle);
        // Each battle runs twice, each time in a new folder, so equal lines must come from the
        // seed and not from saved data.
        std::string lines[2];
        for (std::string& line : lines) {
            fs::path dir = FreshDir();
            GameRun r = Atoll(std::string("--headless --autoplay --battle ") + c.battle +
                                " --seed 7 --frames 600 --data-dir " + dir.string());
            // Removed before the checks, which read only the captured output, so a failure leaves
            // no folder behind.
            fs::remove_all(dir.parent_path());
            EXPECT_EQ(r.exitCode, 0) << r.output;
            EXPECT_NE(r.output.find("autoplay finished in \"Game\" with 0 failed steps"), std::string::npos) << r.output;
            line = BaseLine(r.output);
            // rfind at position 0 tests the beginning only. BaseLine returns an empty text when
            // the line is missing, and that fails here too.
            EXPECT_EQ(line.rfind(c.expected, 0), 0u) << r.output;
            // The line must end with a layout of 16 hex digits, so comparing the two lines below
            // takes in the layout as well as the counts.
            EXPECT_TRUE(std::regex_search(line, std::regex("element [A-Za-z]+, layout [0-9a-f]{16}$"))) << line;
        }
        EXPECT_EQ(lines[0], lines[1]);
    }
}

TEST(CommandLine, WithoutASeedEachLaunchDrawsItsOwnAndSaysWhich) {
    std::string seeds[2];
    for (std::string& seed : seeds) {
        // A new folder for each launch, so a seed kept in saved data could not explain the result.
        fs::path dir = FreshDir();
        GameRun r = Atoll("--headless --frames 5 --data-dir " + dir.string());
        // Comes before the ASSERT, which leaves the test at once on failure and would skip a later
        // clean-up.
        fs::remove_all(dir.parent_path());
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(\[Atoll\] random seed (\d+))"))) << r.output;
        // The match points into r.output, so the digits are copied out while r still exists.
        seed = m[1];
    }
    EXPECT_NE(seeds[0], seeds[1]);
}

TEST(CommandLine, ACorruptMissionFileIsNamedAndTheBattleGoesOn) {
    // The shipped data with mission 3 broken.
    char tmpl[] = "/tmp/atoll-resources-XXXXXX";
    const fs::path root = mkdtemp(tmpl);
    const fs::path shipped = fs::path(ATOLL_SOURCE_DIR) / "data";
    // Links stand in for the shipped entries, which saves copying them. Villages and PVE are made
    // as real folders, because one file inside has to be replaced without touching the shipped
    // one.
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "Villages") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_directories(root / "Villages" / "PVE");
    for (const auto& entry : fs::directory_iterator(shipped / "Villages" / "PVE"))
        fs::create_symlink(entry.path(), root / "Villages" / "PVE" / entry.path().filename());
    // The link must go first: opening it for writing would follow it and overwrite the shipped
    // mission file.
    fs::remove(root / "Villages" / "PVE" / "3.txt");
    // Cut off after a key, so the text begins like a mission but cannot be parsed.
    std::ofstream(root / "Villages" / "PVE" / "3.txt") << "{ \"$type\": \"VillageData, Atoll\", \"name\": ";

    fs::path dir = FreshDir();
    // Mission 4 comes after the broken one, which shows whether skipping a file shifts those
    // behind it.
    GameRun r = Atoll("--headless --autoplay --battle Campaign:4 --seed 7 --frames 600 --resources " + root.string() +
                        " --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[Campaign] The mission file Villages/PVE/3 was skipped: not valid JSON"), std::string::npos)
        << r.output;
    // The mission keeps its number 4 although mission 3 was skipped.
    EXPECT_EQ(BaseLine(r.output).rfind("[EnemyBaseGenerator] Campaign seed 7 mission 4: buildings 5", 0), 0u) << r.output;
    fs::remove_all(dir.parent_path());
    // remove_all deletes the links themselves and does not follow them, so the shipped data stays.
    fs::remove_all(root);
}

TEST(CommandLine, TwoAutoplayRunsOnOneFolderCarryTheVillageOver) {
    fs::path dir = FreshDir();
    // No --frames here: the run has to end by itself when its routine is done.
    const std::string args = "--headless --autoplay --seed 5 --data-dir " + dir.string();
    GameRun first = Atoll(args);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output.find("FAILED"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("with 0 failed steps"), std::string::npos) << first.output;
    // A new player buys the first offer, a Treasury, through the shop: the 50 Boards it costs
    // come from the exchange for a Gem.
    std::size_t at = 0;
    for (const char* line : {"[Village] menu BuildingShop shown", "[Village] exchanged 1 Gems for 50 Boards",
                             "[Village] added Treasury at (0, 0), level -1", "[Village] Treasury reached level 0",
                             "[Village] selected Treasury"}) {
        // Each search begins where the previous line was found, which checks the order. A missing
        // line leaves the position alone, so the later ones are still looked for and reported.
        const std::size_t found = first.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << " (in order)\n" << first.output;
        if (found != std::string::npos) at = found;
    }
    const std::string saved = VillageLine(first.output, "saved");
    // The length check also catches a missing line, for which VillageLine returns an empty text.
    ASSERT_EQ(saved.size(), 16u) << first.output;
    // The raid after the routine may raise a temple for its titan (its set-up step): the next run
    // reads the village as the first run left it.
    const std::string left = VillageLine(first.output, "final");
    // Without this stop, a missing "final" and a missing "loaded" line would both be empty and
    // compare equal below.
    ASSERT_EQ(left.size(), 16u) << first.output;

    GameRun second = Atoll(args);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("FAILED"), std::string::npos) << second.output;
    // Compared with the "final" text, not "saved": the village may change between the two.
    EXPECT_EQ(VillageLine(second.output, "loaded"), left);
    // The Treasury is owned now: the shop's next offer is the Workshop.
    EXPECT_NE(second.output.find("[Village] added Workshop at ("), std::string::npos) << second.output;
    fs::remove_all(dir.parent_path());
}

TEST(CommandLine, HeadlessAutoplayToursTheHomeScreensAndComesBackWithTheBackKey) {
    fs::path dir = FreshDir();
    GameRun r = Atoll("--headless --autoplay --seed 3 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // In order: each tab, its check and its (skipped) picture; then the back key home.
    std::size_t at = 0;
    // Finds a line at or after the current position and steps past it. The step matters because
    // "screen 2 shown: Main" is expected twice, on the tour and after the back key; without it the
    // first would pass for both.
    auto next = [&](const std::string& line) {
        const std::size_t found = r.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << "\n" << r.output;
        if (found != std::string::npos) at = found + line.size();
    };
    // The place in this list is the screen's number in the log, so Main is screen 2.
    const char* names[] = {"Shop", "Army", "Main", "Village", "Profile"};
    for (int k = 0; k < 5; ++k) {
        next(std::string("[Autoplay] tap StartCanvas/BottomBar/Buttons/") + names[k]);
        next("[Autoplay] check screen " + std::to_string(k));
        next("[Autoplay] screen " + std::to_string(k) + " shown: " + names[k]);
        // A headless run has no window to picture, so the step is noted as skipped and does not
        // count as failed.
        next("[Autoplay] shot screen-" + std::to_string(k) + " skipped");
    }
    // The tour ends on Profile, screen 4, and the back key must lead straight to Main and not to
    // the tab visited before.
    next("[Autoplay] key Escape");
    next("[Autoplay] screen 2 shown: Main");
    next("[Autoplay] shell tour finished in \"StartScene\" with 0 failed steps");
    EXPECT_EQ(r.output.find("FAILED"), std::string::npos) << r.output;
    fs::remove_all(dir.parent_path());
}
