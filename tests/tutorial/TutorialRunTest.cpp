// The real executable, headless with --autoplay, over a resource folder whose lessons are a flow
// lesson, a corrupt file, a file with an unknown step key, a lesson that pauses the game and
// waits in the home scene for a titan button that never comes, and a lesson after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace atoll_test {
namespace {

// status stays -1 until a run fills it in. At gives std::string::npos, larger than any real
// position, when the text is absent.
struct RunResult {
    int status = -1;
    std::string output;
    bool Has(const std::string& text) const { return output.find(text) != std::string::npos; }
    std::size_t At(const std::string& text) const { return output.find(text); }
};

RunResult Atoll(const std::string& args) {
    GameRun run = RunGame(args, {}, FirstSession::Play);
    RunResult r;
    r.status = run.exitCode;
    r.output = std::move(run.output);
    return r;
}

// Each test gets its own temporary folder, holding both the resources and the player's data. Runs
// within one test share that data folder, which is how a second run knows what the first one
// completed.
class TutorialExecutorRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources = temp.path() / "resources";
        // The whole data folder is copied because the real game needs the rest of it; then the
        // shipped lessons are removed, so the counts below depend on the files written here alone.
        fs::copy(fs::path(ATOLL_SOURCE_DIR) / "data", resources, fs::copy_options::recursive);
        fs::remove_all(resources / "Tutorial");
        fs::create_directories(Lessons());
        // The steps cover a scene wait, two actions side by side in one step, a nested Repeat, an
        // If whose condition holds, and a While whose condition does not, so its body is passed
        // over.
        Write("1_FlowLesson.json", R"({"Id": "FlowLesson", "Steps": [
            {"WaitScene": {"LoadedSceneName": "StartScene"}},
            {"Wait": {"Seconds": 0.5}, "SendDebugLog": {"LogText": "flow lesson at home"}},
            {"Repeat": {"Repeats": 2, "TODO": [{"Wait": {"Seconds": 0.1}}]}},
            {"If": {"IfCondition": {"CurrentScene": {"SceneName": "StartScene"}}, "Steps": [{"LockRepeat": {"IsLock": false}}]}},
            {"While": {"WhileCondition": {"CurrentScene": {"SceneName": "Game"}}, "Steps": [{}]}}]})");
        // The text breaks off inside the first step, so it cannot be parsed as JSON.
        Write("2_Corrupt.json", R"({"Id": "Corrupt", "Steps": [{"Wait": )");
        Write("3_UnknownKey.json", R"({"Id": "UnknownKey", "Steps": [{"Wiat": {"Seconds": 1}}]})");
        // Step 1 stops game time and step 2 then waits for a button that does not come, so the
        // lesson can end only by being abandoned, with the pause still to be undone.
        Write("4_PauseAndWait.json", R"({"Id": "PauseAndWait", "StartCondition": {"CurrentScene": {"SceneName": "StartScene"}},
            "Steps": [{"PauseGame": {"IsPause": true}}, {"WaitReloadTitanSkill": {}}]})");
        // The message comes after a one-second Wait, so seeing it shows that the pause left by the
        // lesson before was lifted.
        Write("5_NextLesson.json", R"({"Id": "NextLesson", "StartCondition": {"CurrentScene": {"SceneName": "StartScene"}},
            "Steps": [{"Wait": {"Seconds": 1}}, {"SendDebugLog": {"LogText": "game time runs again"}}]})");
    }
    fs::path Lessons() const { return resources / "Tutorial" / "Scenaries"; }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Lessons() / name) << text; }
    // The seed is fixed to make runs repeatable. The data folder is the same on each call, and
    // extra goes last on the command line.
    std::string Args(const std::string& extra = "") const {
        return "--headless --autoplay --seed 5 --resources " + resources.string() + " --data-dir " + (temp.path() / "data").string() +
               " " + extra;
    }

    TempDir temp{"atoll-tutorial-run"};
    fs::path resources;
};

TEST_F(TutorialExecutorRunTest, LessonsPlayBadFilesAreNamedAStuckLessonIsAbandonedAndCompletedOnesStayDone) {
    const RunResult first = Atoll(Args("--frames 20000"));
    ASSERT_EQ(first.status, 0) << first.output;
    // Five files less the two refused ones leaves three.
    EXPECT_TRUE(first.Has("scenaries count: 3")) << first.output;
    // Steps are numbered from 1 and nested ones add a level: 3.1 is the first step inside the
    // Repeat, 4.1 the first inside the If.
    for (const char* line : {"[Tutorial] FlowLesson started", "[Tutorial] FlowLesson step 1 WaitScene",
                             "[Tutorial] FlowLesson step 2 Wait", "[Tutorial] FlowLesson step 2 SendDebugLog",
                             "[Tutorial] FlowLesson step 3.1 Wait", "[Tutorial] FlowLesson step 4.1 LockRepeat",
                             "[Tutorial] FlowLesson completed", "[Tutorial] PauseAndWait started",
                             "[Tutorial] PauseAndWait step 1 PauseGame", "[Tutorial] PauseAndWait step 2 WaitReloadTitanSkill",
                             "[Tutorial] PauseAndWait abandoned at step 2 WaitReloadTitanSkill: waited 60 s for the titan skill button",
                             "[Tutorial] NextLesson completed"})
        EXPECT_TRUE(first.Has(line)) << line << "\n" << first.output;
    // A refused file is named without its extension, and the reason follows; the lessons in the
    // other files still play.
    EXPECT_TRUE(first.Has("scenario file 2_Corrupt refused: ")) << first.output;
    EXPECT_TRUE(first.Has("scenario file 3_UnknownKey refused: step 1: unknown action key \"Wiat\"")) << first.output;
    EXPECT_TRUE(first.Has("scenario file 4_PauseAndWait: PauseAndWait abandoned at step 2 WaitReloadTitanSkill"));
    EXPECT_LT(first.At("PauseAndWait abandoned"), first.At("game time runs again")) << "time runs again after the abandon";
    EXPECT_LT(first.At("NextLesson completed"), first.At("[Autoplay] chain finished")) << "the chain waits for the lessons";
    EXPECT_TRUE(first.Has("[Village]")) << "and plays on after them";

    // The data folder is kept from the first run. FlowLesson and NextLesson are done and drop out
    // of the count, which leaves PauseAndWait alone.
    const RunResult second = Atoll(Args("--frames 300"));
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_TRUE(second.Has("scenaries count: 1")) << second.output;
    EXPECT_FALSE(second.Has("FlowLesson started")) << second.output;
    EXPECT_FALSE(second.Has("NextLesson started"));
    EXPECT_TRUE(second.Has("[Tutorial] PauseAndWait started")) << "an abandoned lesson is tried again in the next run";

    fs::remove_all(Lessons());
    fs::create_directories(Lessons());
    // With an empty lesson folder the count is 0 and the tutorial writes no line of its own.
    const RunResult empty = Atoll(Args("--frames 120"));
    EXPECT_TRUE(empty.Has("scenaries count: 0")) << empty.output;
    EXPECT_FALSE(empty.Has("[Tutorial]"));
}

}  // namespace
}  // namespace atoll_test
