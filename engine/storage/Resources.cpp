/*
 * Turns extensionless asset paths into files under a root folder and reads them as text. LoadText
 * and LoadAllText both go through Resolve, which vets the path and joins it to Root(), and then
 * through Read, which pairs the text with the file's stem. The root is process-wide state behind a
 * mutex, picked by DefaultRoot on first use unless SetRoot came earlier.
 */
#include "engine/storage/Resources.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Lookup order for a path without extension.
constexpr std::array<std::string_view, 3> kTextExtensions = {".txt", ".csv", ".json"};

// Every root ever set stays alive so references handed out by Root never dangle.
struct RootState {
    // Guards history; Root and SetRoot take it, so DefaultRoot, which runs while it is held, must
    // not call either of them.
    std::mutex mutex;
    // The last entry is the current root. A deque keeps references to its elements valid across
    // push_back, which a vector would not.
    std::deque<fs::path> history;
};

RootState& State() {
    static RootState state;
    return state;
}

bool IsTextAsset(const fs::path& file) {
    std::string ext = file.extension().string();
    for (std::string_view e : kTextExtensions)
        if (ext == e) return true;
    return false;
}

// Asset paths stay under the root: no "..", no absolute path (which would replace the root).
std::optional<fs::path> Resolve(std::string_view path) {
    // The check goes by whole components, so "a/../b" is refused while "a..b" passes.
    fs::path relative(path);
    bool inside = !relative.has_root_path();
    for (const fs::path& part : relative)
        if (part == "..") inside = false;
    if (!inside) {
        Debug::LogError("Resources: refused the path \"{0}\", which leaves the resource folder", std::string(path));
        return std::nullopt;
    }
    return Resources::Root() / relative;
}

std::optional<TextAsset> Read(const fs::path& file) {
    std::optional<std::string> text = Files::ReadAllText(file);
    if (!text) return std::nullopt;
    return TextAsset{file.stem().string(), std::move(*text)};
}

}  // namespace

fs::path Resources::DefaultRoot() {
    if (const char* env = std::getenv("ATOLL_RESOURCES"); env && *env) return env;
    std::error_code ec;
    // Where this link can't be read, ec is set and the source tree's folder is used.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "data";
        if (fs::is_directory(beside, ec)) return beside;
    }
    return fs::path(ATOLL_SOURCE_DIR) / "data";
}

const fs::path& Resources::Root() {
    RootState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.history.empty()) s.history.push_back(DefaultRoot());
    return s.history.back();
}

void Resources::SetRoot(const fs::path& root) {
    RootState& s = State();
    std::lock_guard lock(s.mutex);
    s.history.push_back(root.empty() ? DefaultRoot() : root);
}

std::optional<TextAsset> Resources::LoadText(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::optional<fs::path> base = Resolve(path);
    if (!base) return std::nullopt;
    for (std::string_view ext : kTextExtensions) {
        fs::path file = *base;
        // Appends instead of replacing an extension: "Units.v2" is tried as "Units.v2.txt".
        file += ext;
        std::error_code ec;
        // The first existing file decides: if reading it fails the result is empty, and later
        // extensions are not tried.
        if (fs::is_regular_file(file, ec)) return Read(file);
    }
    return std::nullopt;
}

std::vector<TextAsset> Resources::LoadAllText(std::string_view folder) {
    std::vector<TextAsset> assets;
    std::optional<fs::path> dir = Resolve(folder);
    if (!dir) return assets;
    for (const fs::path& file : Files::List(*dir)) {
        if (!IsTextAsset(file)) continue;
        if (std::optional<TextAsset> asset = Read(file)) assets.push_back(std::move(*asset));
    }
    return assets;
}

}  // namespace engine
