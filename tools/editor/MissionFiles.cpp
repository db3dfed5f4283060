/*
 * Resolves mission names to files and guards the saving. Read and Write both put the name through
 * NameRefusal first. Read prefers the stored copy to the shipped one; Write also refuses when
 * StoredInsideResources holds, and backs up an existing file before replacing it. StoredFolder and
 * StoredPath only build paths and check nothing, so a caller using them directly has to check the
 * name itself.
 */
#include "tools/editor/MissionFiles.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"

namespace fs = std::filesystem;

fs::path MissionFiles::StoredFolder(bool pve) { return engine::Files::PersistentDataPath() / "Villages" / Kind(pve); }

fs::path MissionFiles::StoredPath(std::string_view name, bool pve) { return StoredFolder(pve) / (std::string(name) + ".txt"); }

std::optional<std::string> MissionFiles::NameRefusal(std::string_view name) {
    if (name.size() > MaxNameLength) return "a mission file name has at most 64 characters";
    // Unsigned, because bytes of 0x80 and up, as in UTF-8 letters, would be negative in a signed
    // char and pass for control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return std::string("a mission file name has no control characters");
    if (!engine::Files::IsSafeName(name)) return "\"" + std::string(name) + "\" is not a plain file name";
    return std::nullopt;
}

bool MissionFiles::StoredInsideResources() {
    std::error_code ec;
    const fs::path data = fs::weakly_canonical(engine::Files::PersistentDataPath(), ec);
    const fs::path resources = fs::weakly_canonical(engine::Resources::Root(), ec);
    if (ec || resources.empty()) return false;
    auto d = data.begin();
    // Compares whole path components, so /game/data2 does not count as inside /game/data, as it
    // would with a plain text prefix. Equal folders do count as inside.
    for (auto r = resources.begin(); r != resources.end(); ++r, ++d)
        if (d == data.end() || *d != *r) return false;
    return true;
}

bool MissionFiles::ShippedExists(std::string_view name, bool pve) {
    return engine::Resources::LoadText(Folder(pve) + std::string(name)).has_value();
}

std::optional<MissionFiles::Found> MissionFiles::Read(std::string_view name, bool pve) {
    if (NameRefusal(name)) return std::nullopt;
    if (auto stored = engine::Files::ReadAllText(StoredPath(name, pve))) return Found{std::move(*stored), true};
    if (auto shipped = engine::Resources::LoadText(Folder(pve) + std::string(name))) return Found{std::move(shipped->text), false};
    return std::nullopt;
}

bool MissionFiles::Write(std::string_view name, bool pve, std::string_view bytes) {
    if (auto why = NameRefusal(name)) {
        engine::Debug::LogError("[Editor] not saved: {0}", *why);
        return false;
    }
    if (StoredInsideResources()) {
        engine::Debug::LogError("[Editor] not saved: the data folder lies inside the resources; shipped missions change in the source tree only");
        return false;
    }
    std::error_code ec;
    fs::create_directories(StoredFolder(pve), ec);
    const fs::path target = StoredPath(name, pve);
    if (engine::Files::Exists(target)) {
        fs::path backup = target;
        backup += ".bak";
        // A failed backup ends the save here, before the existing file is touched.
        if (!engine::Files::Copy(target, backup, true)) return false;
    }
    return engine::Files::WriteAllText(target, bytes);
}
