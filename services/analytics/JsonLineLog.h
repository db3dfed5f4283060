#pragma once
// One JSON line per call a service received, appended to "analytics/<service>.jsonl" in the
// persistent data folder. A plain O_APPEND write of the whole line: a rewrite of the file per
// line (as atomic writes do) would grow with the file, and a torn last line is harmless here.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace services {

class JsonLineLog {
public:
    explicit JsonLineLog(std::string service) : service_(std::move(service)) {}
    ~JsonLineLog();
    JsonLineLog(const JsonLineLog&) = delete;
    JsonLineLog& operator=(const JsonLineLog&) = delete;

    // `line` without its line feed; false (with one error per failing path) when it failed.
    bool Append(std::string_view line);
    // Where the lines go for the data folder now in force.
    std::filesystem::path Path() const;

private:
    bool OpenFor(const std::filesystem::path& path);

    std::string service_;
    std::mutex mutex_;
    std::filesystem::path openPath_;
    int fd_ = -1;
    bool reported_ = false;
};

}  // namespace services
