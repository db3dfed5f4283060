/*
 * Implements whole-file storage over stdio, POSIX calls and std::filesystem. WriteAllText and Copy
 * both go through WriteAtomically, which fills a temporary file beside the target and renames it
 * into place, so a reader meets either the old content or the new. ReadAllText and Copy share
 * ReadBytes, but only ReadAllText looks at byte-order marks. The data folder lives in one
 * mutex-guarded record, and the temporary names made here are the ones SweepTemporaries later
 * parses to find leftovers. Failures are mostly logged and returned as false or nullopt instead of
 * thrown.
 */
#include "engine/storage/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Every folder ever set stays alive so references handed out by PersistentDataPath never dangle.
struct DataFolder {
    std::mutex mutex;
    // The last entry is the folder in force. A deque fits because push_back leaves references to
    // existing elements valid, where a growing vector would move them.
    std::deque<fs::path> history;
    bool overridden = false;
    // Refers to the last entry only, so it goes back to false whenever a folder is added.
    bool created = false;
};

DataFolder& Folder() {
    static DataFolder folder;
    return folder;
}

// Holds a FailAt value as an int; the next WriteAtomically call takes it and resets it to None in
// one exchange.
std::atomic<int> g_failNext{static_cast<int>(Files::FailAt::None)};
std::atomic<unsigned> g_tempCounter{0};

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// An unset variable and one set to nothing both give an empty string, so DefaultPersistentDataPath
// passes over either.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Durability of the rename itself; a folder that cannot be synced is worth a warning only, the
// new file is already in place by then.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        Debug::LogWarning("Files: could not sync folder {0}: {1}", folder.string(), ErrnoText(errno));
    }
    if (fd >= 0) ::close(fd);
}

bool WriteAtomically(const fs::path& file, std::string_view bytes) {
    // Taken before anything can fail, so the hook is spent even when this write stops early, for
    // example at creating the folder.
    auto fail = static_cast<Files::FailAt>(g_failNext.exchange(static_cast<int>(Files::FailAt::None)));
    fs::path folder = file.parent_path();
    // A bare file name has an empty parent path, which could be neither created nor opened for the
    // sync.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Debug::LogError("Files: could not create folder {0} for {1}: {2}", folder.string(), file.string(), ec.message());
        return false;
    }

    // The temporary sits in the target's folder because rename cannot cross file systems. The pid
    // separates processes and the counter separates writes within one. TemporaryOwner parses this
    // exact shape, so change both together.
    fs::path temp = folder / ("." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                              std::to_string(g_tempCounter.fetch_add(1)));
    // O_EXCL makes the open fail if the name is already taken, so an existing file is never
    // written into.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Files: could not create {0}: {1}", temp.string(), ErrnoText(errno));
        return false;
    }
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        // Saved first, because close and unlink may overwrite errno before it is logged.
        int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        Debug::LogError("Files: could not open {0}: {1}", temp.string(), ErrnoText(error));
        return false;
    }

    // Shared exit for failures once the stream exists: closes it if still open, removes the
    // temporary and leaves the target untouched. The error comes in as an argument, so errno is
    // read before the cleanup can change it.
    auto abandon = [&](const char* step, int error) {
        if (out) std::fclose(out);
        ::unlink(temp.c_str());
        Debug::LogError("Files: could not write {0} ({1} failed): {2}", file.string(), step, ErrnoText(error));
        return false;
    };

    if (fail == Files::FailAt::Write) return abandon("write", EIO);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) return abandon("write", errno);
    if (fail == Files::FailAt::Flush) return abandon("flush", EIO);
    // fflush only hands stdio's buffer to the kernel; fsync then pushes it to the disk. Both must
    // come before the rename, or a crash could leave the target's name on a file whose data never
    // arrived.
    if (std::fflush(out) != 0 || ::fsync(::fileno(out)) != 0) return abandon("flush", errno);
    int closed = std::fclose(out);
    // The stream is gone even when fclose fails; clearing the pointer keeps abandon from closing
    // it twice.
    out = nullptr;
    if (closed != 0) return abandon("close", errno);
    if (fail == Files::FailAt::Rename) return abandon("rename", EIO);
    if (::rename(temp.c_str(), file.c_str()) != 0) return abandon("rename", errno);
    SyncFolder(folder);
    return true;
}

std::optional<std::string> ReadBytes(const fs::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        // A missing file is an ordinary answer and stays silent; other open errors are logged.
        if (errno != ENOENT) Debug::LogError("Files: could not read {0}: {1}", file.string(), ErrnoText(errno));
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
    // fread returns 0 both at the end of the file and on an error, and only ferror tells them
    // apart.
    bool failed = std::ferror(in) != 0;
    int error = errno;
    std::fclose(in);
    if (failed) {
        Debug::LogError("Files: could not read {0}: {1}", file.string(), ErrnoText(error));
        return std::nullopt;
    }
    return bytes;
}

// Appends one code point in one to four bytes: the lead byte carries the length and top bits, each
// following byte six more bits. U+00E9 gives 0xC3 0xA9. Callers replace surrogates beforehand, as
// nothing is checked here.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Unpaired surrogates and a dangling odd byte become U+FFFD rather than failing the read.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    auto unit = [&](std::size_t i) -> char16_t {
        auto a = static_cast<unsigned char>(bytes[i]);
        auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char16_t u = unit(i);
        // A high surrogate needs a whole second unit after it, hence the bound of i + 3.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            char16_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits above 0x10000. For D83D DE00 that is 0x10000 + (0x3D
                // << 10) + 0x200 = 0x1F600.
                AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // Only the lone unit is replaced; the one after it is decoded by itself on the next pass.
        AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? U'\uFFFD' : static_cast<char32_t>(u));
    }
    if (i < bytes.size()) AppendUtf8(out, U'\uFFFD');
    return out;
}

}  // namespace

Files::Path Files::DefaultPersistentDataPath() {
    if (std::string dir = Env("ATOLL_DATA_DIR"); !dir.empty()) return dir;
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return Path(xdg) / "atoll";
    if (std::string home = Env("HOME"); !home.empty()) return Path(home) / ".local" / "share" / "atoll";
    // With none of the variables set, the folder goes under the working directory, or "." if that
    // cannot be determined.
    std::error_code ec;
    Path here = fs::current_path(ec);
    return (ec ? Path(".") : here) / ".atoll-data";
}

const Files::Path& Files::PersistentDataPath() {
    DataFolder& f = Folder();
    std::lock_guard lock(f.mutex);
    if (f.history.empty()) {
        f.history.push_back(DefaultPersistentDataPath());
        f.created = false;
    }
    const Path& current = f.history.back();
    // Set only on success, so a failed creation is tried again on the next call; the path is
    // returned either way.
    if (!f.created) {
        std::error_code ec;
        fs::create_directories(current, ec);
        if (ec)
            Debug::LogError("Files: could not create the data folder {0}: {1}", current.string(), ec.message());
        else
            f.created = true;
    }
    return current;
}

void Files::SetPersistentDataPath(const Path& folder) {
    DataFolder& f = Folder();
    std::lock_guard lock(f.mutex);
    f.history.push_back(folder.empty() ? DefaultPersistentDataPath() : folder);
    f.created = false;
}

bool Files::IsSafeName(std::string_view name) {
    if (name.empty() || name == ".") return false;
    // The explicit length 3 keeps the NUL in the set, since a plain literal would end before it.
    // ".." is refused anywhere, so "a..b" fails too.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool Files::WriteAllText(const Path& file, std::string_view text) { return WriteAtomically(file, text); }

std::optional<std::string> Files::ReadAllText(const Path& file) {
    std::optional<std::string> bytes = ReadBytes(file);
    if (!bytes) return std::nullopt;
    std::string_view b = *bytes;
    if (b.substr(0, 3) == "\xEF\xBB\xBF") return std::string(b.substr(3));
    if (b.substr(0, 2) == "\xFF\xFE") return Utf16ToUtf8(b.substr(2), false);
    if (b.substr(0, 2) == "\xFE\xFF") return Utf16ToUtf8(b.substr(2), true);
    // Without a mark the bytes are returned as they are, with no check that they are valid UTF-8.
    return bytes;
}

bool Files::Exists(const Path& file) {
    std::error_code ec;
    return fs::exists(file, ec);
}

bool Files::MatchesPattern(std::string_view name, std::string_view pattern) {
    // Greedy with one backtrack point: the last '*' seen absorbs one more character on mismatch.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Retries from just after the star with one more character given to it. For "aab"
            // against "*ab", the first try matches "a" and fails at the second "a"; the star then
            // takes one "a" and "ab" matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<Files::Path> Files::List(const Path& folder, std::string_view pattern) {
    std::vector<std::pair<std::string, Path>> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, which ends the loop, so one entry whose type cannot be read is
        // skipped without cutting the listing short.
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string name = it->path().filename().string();
        if (MatchesPattern(name, pattern)) found.emplace_back(std::move(name), it->path());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Path> paths;
    paths.reserve(found.size());
    for (auto& entry : found) paths.push_back(std::move(entry.second));
    return paths;
}

bool Files::Copy(const Path& from, const Path& to, bool overwrite) {
    if (!overwrite && Exists(to)) {
        Debug::LogError("Files: not copying {0} over existing {1}", from.string(), to.string());
        return false;
    }
    // Reads raw bytes, not ReadAllText, so a byte-order mark or binary content is copied
    // unchanged.
    std::optional<std::string> bytes = ReadBytes(from);
    if (!bytes) {
        Debug::LogError("Files: could not copy {0}: missing or unreadable", from.string());
        return false;
    }
    return WriteAtomically(to, *bytes);
}

bool Files::Move(const Path& from, const Path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // The source is deleted only after the copy is in place, so a failed copy loses nothing. If
    // the delete fails, the result is false and both files exist.
    if (ec == std::errc::cross_device_link && Copy(from, to, true)) return Delete(from);
    Debug::LogError("Files: could not move {0} to {1}: {2}", from.string(), to.string(), ec.message());
    return false;
}

bool Files::Delete(const Path& file) {
    std::error_code ec;
    bool removed = fs::remove(file, ec);
    if (ec) Debug::LogError("Files: could not delete {0}: {1}", file.string(), ec.message());
    return removed;
}

bool Files::CreateDirectory(const Path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Debug::LogError("Files: could not create folder {0}: {1}", folder.string(), ec.message());
        return false;
    }
    // create_directories also reports false for a folder that was already there, so the answer
    // comes from looking at the result.
    return fs::is_directory(folder, ec);
}

namespace {
// The writer's pid when `name` is one of our temporaries: "." NAME ".tmp-" PID "-" N.
std::optional<long> TemporaryOwner(std::string_view name) {
    if (name.size() < 2 || name[0] != '.') return std::nullopt;
    const std::size_t tag = name.rfind(".tmp-");
    if (tag == std::string_view::npos || tag < 2) return std::nullopt;
    const std::string_view rest = name.substr(tag + 5);
    const std::size_t dash = rest.find('-');
    // At most nine pid digits are accepted, which keeps the sum below from overflowing.
    // ".prefs.json.tmp-4242-7" has its dash at 4 and yields 4242.
    if (dash == std::string_view::npos || dash == 0 || dash > 9 || dash + 1 == rest.size()) return std::nullopt;
    auto digits = [](std::string_view s) { return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return std::nullopt;
    long pid = 0;
    for (char c : rest.substr(0, dash)) pid = pid * 10 + (c - '0');
    return pid;
}
}  // namespace

int Files::SweepTemporaries(const Path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    // Collected first and removed after the walk, so the folders do not change under the iterator.
    std::vector<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        const auto owner = TemporaryOwner(name);
        if (!owner) continue;
        // Another running game may be in the middle of its write.
        const bool running = *owner != ::getpid() && (::kill(static_cast<pid_t>(*owner), 0) == 0 || errno == EPERM);
        if (!running) stale.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& file : stale) removed += fs::remove(file, ec) ? 1 : 0;
    if (removed > 0) Debug::Log("Files: removed {0} temporary file(s) left by interrupted writes in {1}", removed, folder.string());
    return removed;
}

void Files::FailNextWriteAt(FailAt step) { g_failNext.store(static_cast<int>(step)); }

}  // namespace engine
