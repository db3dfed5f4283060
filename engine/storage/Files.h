#pragma once
// The persistent data folder and whole-file operations on it. Every write is atomic: a
// temporary file in the same folder, flush, fsync, rename over the target, fsync of the folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    using Path = std::filesystem::path;

    // $ATOLL_DATA_DIR, else $XDG_DATA_HOME/atoll, else ~/.local/share/atoll.
    static Path DefaultPersistentDataPath();
    // The folder in force (created on first use); SetPersistentDataPath overrides it (the
    // --data-dir flag, tests).
    static const Path& PersistentDataPath();
    static void SetPersistentDataPath(const Path& folder);

    // A name that came from outside input: not empty, no '/' or '\\', not "." or "..", no "..".
    static bool IsSafeName(std::string_view name);

    // UTF-8 text without a byte-order mark; false (and an error in the log) when it failed, in
    // which case the old file, if any, is untouched.
    static bool WriteAllText(const Path& file, std::string_view text);
    // The whole file as UTF-8; a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark is honoured and
    // dropped. Nothing when the file is missing or unreadable.
    static std::optional<std::string> ReadAllText(const Path& file);
    static bool Exists(const Path& file);
    // Regular files directly in `folder` whose names match `pattern` ('*' and '?'), sorted by
    // name in byte order.
    static std::vector<Path> List(const Path& folder, std::string_view pattern = "*");
    static bool Copy(const Path& from, const Path& to, bool overwrite);
    static bool Move(const Path& from, const Path& to);
    static bool Delete(const Path& file);
    static bool CreateDirectory(const Path& folder);

    // Test hook: make the next atomic write fail at the given step (0 = none).
    enum class FailAt { None, Write, Flush, Rename };
    static void FailNextWriteAt(FailAt step);
};

}  // namespace engine
