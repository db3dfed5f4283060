/*
 * Builds save paths, does the whole-file reads and writes behind the header's templates, copies
 * top-level "*.bson" files to and from named snapshot folders, and puts unreadable or repaired
 * files aside under a timestamped name. The read and write helpers turn a failed file call into a
 * BsonFailure, while the snapshot and aside functions report failure through their return value.
 * Moving and copying aside both take a new name from AsideName, so they share one numbering.
 */
#include "foundation/save/BsonUtility.h"

#include <cstdio>

#include "engine/core/DateTime.h"
#include "engine/storage/Files.h"

namespace Utility {
namespace {

using engine::Files;

// Copies every "*.bson" file directly in `from` into `to`, overwriting.
bool CopySaveFiles(const BsonUtility::Path& from, const BsonUtility::Path& to) {
    // Copy stands left of && so that it runs even after an earlier failure: one bad file does not
    // stop the rest, yet the result is false. With no matching files the result is true.
    bool all = true;
    for (const auto& file : Files::List(from, "*.bson"))
        all = Files::Copy(file, to / file.filename(), true) && all;
    return all;
}

}  // namespace

BsonUtility::Path BsonUtility::SaveDirectory() { return Files::PersistentDataPath(); }

BsonUtility::Path BsonUtility::SaveStatesDirectory() { return SaveDirectory() / "Saves"; }

BsonUtility::Path BsonUtility::SavePath(std::string_view name, std::string_view extension) {
    // The extension is appended as given and has to bring its own dot: "AllCards" with ".bson"
    // gives "AllCards.bson".
    return SaveDirectory() / (std::string(name) + std::string(extension));
}

void BsonUtility::WriteOrThrow(const Path& path, const std::string& text) {
    if (!Files::WriteAllText(path, text)) throw BsonFailure("Could not write the save file " + path.string());
}

std::string BsonUtility::ReadOrThrow(const Path& path) {
    // Tested first so that a missing file gets its own exception type, which callers can tell from
    // a file that exists but cannot be read.
    if (!Files::Exists(path)) throw BsonFileNotFound("Attempt to load file from " + path.string());
    auto text = Files::ReadAllText(path);
    if (!text) throw BsonFailure("Could not read the save file " + path.string());
    return std::move(*text);
}

bool BsonUtility::SaveState(std::string_view name) {
    if (!Files::IsSafeName(name)) {
        engine::Debug::LogError("[BsonUtility] Refused the state name \"{0}\"", std::string(name));
        return false;
    }
    const Path folder = SaveStatesDirectory() / std::string(name);
    if (!Files::CreateDirectory(folder)) return false;
    // The snapshots lie below the save directory, but only files directly in it are copied, so
    // older snapshots do not end up inside the new one.
    if (!CopySaveFiles(SaveDirectory(), folder)) return false;
    engine::Debug::Log("State " + std::string(name) + " saved");
    return true;
}

bool BsonUtility::LoadState(std::string_view name) {
    if (!Files::IsSafeName(name)) {
        engine::Debug::LogError("[BsonUtility] Refused the state name \"{0}\"", std::string(name));
        return false;
    }
    const Path folder = SaveStatesDirectory() / std::string(name);
    std::error_code ec;
    // The error_code overload does not throw; a folder that cannot be queried counts as a missing
    // snapshot.
    if (!std::filesystem::is_directory(folder, ec)) {
        engine::Debug::LogError("[BsonUtility] There is no saved state {0} at {1}", std::string(name), folder.string());
        return false;
    }
    // Files are copied over the live ones and nothing is deleted, so a save file the snapshot
    // lacks stays as it is.
    if (!CopySaveFiles(folder, SaveDirectory())) return false;
    engine::Debug::Log("State " + std::string(name) + " loaded");
    return true;
}

namespace {
// "<file>.corrupt-<yyyyMMddTHHmmssZ>" for this second; repeats within it add "-1", "-2", ...
BsonUtility::Path AsideStem(const BsonUtility::Path& file) {
    const engine::DateTime now = engine::DateTime::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    BsonUtility::Path target = file;
    target += std::string(".corrupt-") + stamp;
    return target;
}

BsonUtility::Path Numbered(const BsonUtility::Path& stem, int n) {
    if (n == 0) return stem;
    BsonUtility::Path target = stem;
    target += "-" + std::to_string(n);
    return target;
}
}  // namespace

BsonUtility::Path BsonUtility::AsideName(const Path& file) {
    // The stem is taken once, so a clock tick during the search cannot change the name being
    // tested.
    const Path stem = AsideStem(file);
    // Two failures within one second must not overwrite the first copy.
    int n = 0;
    while (Files::Exists(Numbered(stem, n))) ++n;
    return Numbered(stem, n);
}

std::optional<BsonUtility::Path> BsonUtility::MoveAside(const Path& file) {
    Path target = AsideName(file);
    if (!Files::Move(file, target)) return std::nullopt;
    return target;
}

std::optional<BsonUtility::Path> BsonUtility::CopyAside(const Path& file) {
    // Two repairs of one read (the reader's and the owner's) keep one copy of what was read.
    if (const auto text = Files::ReadAllText(file)) {
        const Path stem = AsideStem(file);
        // Numbers are handed out without gaps, so the first free name ends the search: with the
        // bare stem and "-1" present, both are compared and "-2" stops the loop.
        for (int n = 0; Files::Exists(Numbered(stem, n)); ++n)
            if (Files::ReadAllText(Numbered(stem, n)) == text) return Numbered(stem, n);
    }
    Path target = AsideName(file);
    if (!Files::Copy(file, target, false)) return std::nullopt;
    return target;
}

}  // namespace Utility
