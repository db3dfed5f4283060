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
    // --data-dir flag, tests); an empty path goes back to the default. The reference stays
    // valid after a later change of folder.
    static const Path& PersistentDataPath();
    static void SetPersistentDataPath(const Path& folder);

    // A name that came from outside input: not empty, no '/' or '\\', not "." or "..", no "..",
    // no NUL.
    static bool IsSafeName(std::string_view name);

    // UTF-8 text without a byte-order mark; false (and an error in the log) when it failed, in
    // which case the old file, if any, is untouched. Creates the parent folder when missing.
    // Paths are taken as given (not relative to the persistent data folder).
    static bool WriteAllText(const Path& file, std::string_view text);
    // The whole file as UTF-8; a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark is honoured and
    // dropped. Nothing when the file is missing or unreadable.
    static std::optional<std::string> ReadAllText(const Path& file);
    static bool Exists(const Path& file);
    // Regular files directly in `folder` whose names match `pattern` ('*' and '?'), sorted by
    // name in byte order.
    // Empty when the folder is missing.
    static std::vector<Path> List(const Path& folder, std::string_view pattern = "*");
    // Byte copy, written atomically like WriteAllText.
    static bool Copy(const Path& from, const Path& to, bool overwrite);
    // Rename, replacing `to` if it exists; falls back to copy and delete across file systems.
    static bool Move(const Path& from, const Path& to);
    // True when a file was removed; a missing file is false without an error.
    static bool Delete(const Path& file);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool CreateDirectory(const Path& folder);
    // '*' matches any run of characters, '?' any one byte.
    static bool MatchesPattern(std::string_view name, std::string_view pattern);

    // Removes the temporaries that interrupted atomic writes left in `folder` and its subfolders
    // (".NAME.tmp-<pid>-<n>" of a process that is no longer running, or of this one); answers
    // how many went. A missing folder is left alone.
    static int SweepTemporaries(const Path& folder);

    // Test hook: make the next atomic write fail at the given step (0 = none); one shot.
    enum class FailAt { None, Write, Flush, Rename };
    static void FailNextWriteAt(FailAt step);
};

}  // namespace engine
