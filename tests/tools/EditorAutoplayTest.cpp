// The real executable's --autoplay editor on fresh data folders: the editor's lines in order,
// the mission written to the data folder and never to the shipped resources, one digest per
// seed, and the saved mission fought as campaign mission 12 from a copy of the resources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Starts the real program several times as a separate process and judges it by exit code, printed
// lines and the files it leaves. PlayEditor runs the editor routine in a given folder and takes
// the village's digest and counts from the output. The test compares three such runs, then builds
// a resource folder around the first run's saved mission and fights it in a fourth run. The runs
// use separate data folders under one temporary root, so none finds what another has stored.
fs::path FreshDir() {
    char tmpl[] = "/tmp/atoll-editor-XXXXXX";
    return fs::path(mkdtemp(tmpl));
}

// Reads in binary mode, so a comparison covers the exact bytes. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The digest stays empty and the counts stay 0 when the output has no matching line about the
// generated village.
struct EditorRun {
    atoll_test::GameRun run;
    std::string digest;  // of the generated village
    int buildings = 0, walls = 0;
};

EditorRun PlayEditor(const fs::path& data, int seed) {
    EditorRun r;
    r.run = atoll_test::RunGame("--headless --autoplay editor --seed " + std::to_string(seed) + " --frames 1500 --data-dir " + data.string());
    std::smatch m;
    // Static, so the pattern is built once for the three runs. The squad count must be present in
    // the line but is not captured, which makes group 2 the walls and group 3 the digest.
    static const std::regex generated(R"(\[Editor\] generated 12 seed \d+: buildings (\d+), squads \d+, walls (\d+), digest ([0-9a-f]+))");
    if (std::regex_search(r.run.output, m, generated)) {
        r.buildings = std::stoi(m[1]);
        r.walls = std::stoi(m[2]);
        r.digest = m[3];
    }
    return r;
}

TEST(EditorAutoplay, AFreshFolderPlaysTheEditorAndItsMissionIsFoughtInTheCampaign) {
    const fs::path root = FreshDir();
    const fs::path shipped = fs::path(ATOLL_SOURCE_DIR) / "data";
    // Read before the first run, so that a write to the shipped mission would show as a difference
    // afterwards.
    const std::string shippedTwelve = ReadAll(shipped / "Villages" / "PVE" / "12.txt");

    const EditorRun first = PlayEditor(root / "first", 7);
    ASSERT_EQ(first.run.exitCode, 0) << first.run.output;
    const std::string& out = first.run.output;
    std::size_t at = 0;
    for (const char* line :
         {"[Cheats] panel shown", "[Editor] started, folders created", "[Editor] generated 12 seed 7: buildings ", "[Editor] added Barracks lvl 0 at (",
          "[Editor] added Wall lvl 0 at (", "[Editor] saved Villages/PVE/12.txt: ", "[Editor] created 12: 0 members",
          "[Editor] loaded 12 from stored: ", "[Editor] no webhook URL (webhook.url): nothing posted",
          "[Editor] finished in \"VillageEditor\" with 0 failed steps"}) {
        // The search resumes where the previous line was found, so the lines must appear in this
        // order; other output may stand between them.
        const std::size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << out;
        at = found;
    }
    EXPECT_EQ(out.find("FAILED"), std::string::npos) << out;
    const fs::path saved = root / "first" / "Villages" / "PVE" / "12.txt";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(ReadAll(shipped / "Villages" / "PVE" / "12.txt"), shippedTwelve) << "the shipped mission is left alone";

    const EditorRun again = PlayEditor(root / "again", 7);
    const EditorRun other = PlayEditor(root / "other", 8);
    // Two runs without a parsed line would have equal, empty digests. This check keeps the
    // comparison below from passing on nothing.
    ASSERT_FALSE(first.digest.empty());
    EXPECT_EQ(again.digest, first.digest) << "one seed, one village";
    EXPECT_NE(other.digest, first.digest) << "another seed, another village";

    // The saved file over mission 12 of a copy of the resources.
    const fs::path resources = root / "resources";
    // Links stand in for the resources that stay the same. Villages and PVE are real folders,
    // because mission 12 has to be replaced inside them without touching the shipped folder a link
    // would lead to.
    fs::create_directories(resources / "Villages" / "PVE");
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "Villages") fs::create_directory_symlink(entry.path(), resources / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "Villages" / "PVE"))
        if (entry.path().filename() != "12.txt") fs::create_symlink(entry.path(), resources / "Villages" / "PVE" / entry.path().filename());
    // With 12.txt left out of the links, the name is free for the editor's file.
    fs::copy_file(saved, resources / "Villages" / "PVE" / "12.txt");
    const atoll_test::GameRun battle = atoll_test::RunGame("--headless --autoplay --battle Campaign:12 --seed 7 --frames 600 --resources " +
                                                           resources.string() + " --data-dir " + (root / "battle").string());
    ASSERT_EQ(battle.exitCode, 0) << battle.output;
    // The routine added a Barracks and a wall to what was generated.
    const std::string expected = "[EnemyBaseGenerator] Campaign seed 7 mission 12: buildings " + std::to_string(first.buildings + 1);
    // If 9 buildings had been generated, the battle would have to report 10, and walls go up by
    // one in the same way. That ties the mission being fought to the edited file rather than to
    // the shipped one.
    EXPECT_NE(battle.output.find(expected), std::string::npos) << expected << "\n" << battle.output;
    EXPECT_NE(battle.output.find("walls " + std::to_string(first.walls + 1)), std::string::npos) << battle.output;
    fs::remove_all(root);
}

}  // namespace
