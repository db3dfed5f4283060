#pragma once
// Small pieces every test area shares: a throw-away folder and a capture of the engine log.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace atoll_test {

// A new, empty folder under the system's temporary folder; removed with its contents at the end.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "atoll") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Every log line while it lives, with the terminal quiet.
class LogCapture {
public:
    LogCapture() {
        engine::Debug::SetTerminalOutput(false);
        token_ = engine::Debug::OnLogMessage().Add(
            [this](const std::string& m, const std::string&, engine::LogType t) { lines.emplace_back(t, m); });
    }
    ~LogCapture() {
        engine::Debug::OnLogMessage().Remove(token_);
        engine::Debug::SetTerminalOutput(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(engine::LogType type) const {
        int n = 0;
        for (const auto& line : lines) n += line.first == type;
        return n;
    }
    std::vector<std::string> Of(engine::LogType type) const {
        std::vector<std::string> found;
        for (const auto& [t, m] : lines)
            if (t == type) found.push_back(m);
        return found;
    }

    std::vector<std::pair<engine::LogType, std::string>> lines;

private:
    engine::EventToken token_ = 0;
};

// A runtime over a data folder and a resource folder (the shipped data/ by default), booted
// into an empty scene.
inline std::unique_ptr<engine::Runtime> BootEmptyRuntime(
    const std::filesystem::path& dataDir,
    const std::filesystem::path& resources = std::filesystem::path(ATOLL_SOURCE_DIR) / "data") {
    engine::RuntimeOptions options;
    options.dataDir = dataDir;
    options.resourcesDir = resources;
    auto runtime = std::make_unique<engine::Runtime>(options);
    runtime->world().RegisterScene("Empty", [](engine::Scene&) {});
    runtime->Boot("Empty");
    return runtime;
}

// The game executable (ATOLL_EXE, else "atoll" on the path) run with `arguments`, with the
// shell's `environment` assignments ("NAME=value ...") before it: its exit code (-1 when it
// did not exit normally) and everything it printed.
struct GameRun {
    int exitCode = -1;
    std::string output;
};
// A fresh data folder whose tutorial counts as finished: just that preference, so a run plays
// no lesson of the first session. Runs of other subsystems start from such a folder.
inline void SkipFirstSession(const std::filesystem::path& dataDir) {
    std::error_code ec;
    if (std::filesystem::exists(dataDir / "prefs.json", ec)) return;
    std::filesystem::create_directories(dataDir, ec);
    std::ofstream(dataDir / "prefs.json") << R"({"int": {"complete_tutorial": 1}})";
}

// The folder after "--data-dir" in a command line; none without one.
inline std::optional<std::filesystem::path> DataDirOf(const std::string& arguments) {
    const std::string flag = "--data-dir ";
    const std::size_t at = arguments.find(flag);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + flag.size();
    const std::size_t end = arguments.find(' ', start);
    return std::filesystem::path(arguments.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

enum class FirstSession { Skip, Play };

inline GameRun RunGame(const std::string& arguments, const std::string& environment = {},
                       FirstSession firstSession = FirstSession::Skip) {
    if (firstSession == FirstSession::Skip)
        if (auto dir = DataDirOf(arguments)) SkipFirstSession(*dir);
    const char* exe = std::getenv("ATOLL_EXE");
    const std::string cmd = environment + " " + std::string(exe ? exe : "atoll") + " " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int raw = ::pclose(pipe);
    run.exitCode = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace atoll_test
