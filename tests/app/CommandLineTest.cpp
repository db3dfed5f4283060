// Runs the real executable: the flags scripts rely on, and a headless run that quits cleanly.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status;
    std::string output;
};

RunResult Atoll(const std::string& args) {
    const char* exe = std::getenv("ATOLL_EXE");
    std::string cmd = std::string(exe ? exe : "atoll") + " " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

fs::path FreshDir() {
    char tmpl[] = "/tmp/atoll-app-XXXXXX";
    return fs::path(mkdtemp(tmpl)) / "data";
}

}  // namespace

TEST(CommandLine, BadFlagsPrintUsageExitWithTwoAndWriteNothing) {
    const char* cases[] = {"--bogus", "--frames", "--frames 0", "--frames -3", "--frames 12x", "--seed abc",
                           "--data-dir", "--resources", "--screenshot", "--size", "--size 12", "--size 10x10",
                           "--size 640x", "--size x480", "--size 99999x100"};
    fs::path dir = FreshDir();
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        RunResult r = Atoll(std::string(c) + " --data-dir " + dir.string());
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.output.find("usage: atoll"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(dir));
}

TEST(CommandLine, HelpPrintsUsage) {
    RunResult r = Atoll("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("--frames N"), std::string::npos);
}

TEST(CommandLine, AScreenshotWithoutAWindowFailsWithoutRunning) {
    fs::path dir = FreshDir();
    RunResult r = Atoll("--headless --screenshot " + (dir.parent_path() / "shot.png").string() + " --data-dir " + dir.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("--screenshot needs a window"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir));
    fs::remove_all(dir.parent_path());
}

TEST(CommandLine, HeadlessRunStepsTheGivenFramesAndQuits) {
    fs::path dir = FreshDir();
    RunResult r = Atoll("--headless --frames 130 --seed 7 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("quit after 130 frames"), std::string::npos) << r.output;
    fs::remove_all(dir.parent_path());
}

TEST(CommandLine, AutoplayAcceptsTheConsentOnceAndReachesTheHomeScene) {
    fs::path dir = FreshDir();
    const std::string args = "--headless --autoplay --frames 600 --seed 3 --data-dir " + dir.string();
    RunResult first = Atoll(args);
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("tap LoadingCanvas/PrivacyWindow/Accept"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("autoplay finished in \"StartScene\" with 0 failed steps"), std::string::npos)
        << first.output;
    // Every analytics client keeps what it was handed.
    for (const char* service : {"social_events", "mobile_analytics", "attribution_a", "attribution_b", "game_analytics"})
        EXPECT_TRUE(fs::exists(dir / "analytics" / (std::string(service) + ".jsonl"))) << service;

    RunResult second = Atoll(args);
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.find("tap LoadingCanvas/PrivacyWindow/Accept"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("autoplay finished in \"StartScene\""), std::string::npos) << second.output;
    fs::remove_all(dir.parent_path());
}

namespace {

// The text after "[Village] <what> " on its line, or nothing.
std::string VillageLine(const std::string& output, const std::string& what) {
    const std::string key = "[Village] " + what + " ";
    const auto at = output.find(key);
    if (at == std::string::npos) return {};
    const auto end = output.find('\n', at);
    return output.substr(at + key.size(), end - at - key.size());
}

}  // namespace

TEST(CommandLine, TwoAutoplayRunsOnOneFolderCarryTheVillageOver) {
    fs::path dir = FreshDir();
    const std::string args = "--headless --autoplay --seed 5 --data-dir " + dir.string();
    RunResult first = Atoll(args);
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output.find("FAILED"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("[Village] added Workshop at (0, 0), level -1"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("[Village] Workshop reached level 0"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("[Village] Workshop finished now for 1 Gems, level 1"), std::string::npos) << first.output;
    const std::string saved = VillageLine(first.output, "saved");
    ASSERT_EQ(saved.size(), 16u) << first.output;
    EXPECT_EQ(VillageLine(first.output, "final"), saved);

    RunResult second = Atoll(args);
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.find("FAILED"), std::string::npos) << second.output;
    EXPECT_EQ(VillageLine(second.output, "loaded"), saved);
    EXPECT_EQ(second.output.find("[Village] added"), std::string::npos) << second.output;
    fs::remove_all(dir.parent_path());
}
