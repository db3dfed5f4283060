#pragma once
// File and text operations of save files: where they live, the two writes, the reads, and
// named snapshots of every save file for the developer tools.
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "foundation/save/BsonSerializer.h"

namespace Utility {

// The save file asked for does not exist.
class BsonFileNotFound : public BsonFailure {
public:
    using BsonFailure::BsonFailure;
};

class BsonUtility {
public:
    using Path = std::filesystem::path;

    static Path SaveDirectory();
    static Path SaveStatesDirectory();
    static Path SavePath(std::string_view name, std::string_view extension);

    // Throws BsonFailure when the text cannot be made or the file cannot be written; the old
    // file is then untouched (every write is atomic).
    template <class T>
    static void ToFiles(std::string_view name, const T& value, std::string_view extension) {
        WriteOrThrow(SavePath(name, extension), ToJson(value));
    }

    // The same bytes to the same path, written within the call as the game is single-threaded.
    // A failure does not reach the caller: it is logged as an exception and false is returned.
    template <class T>
    static bool ToFilesAsync(std::string_view name, const T& value, std::string_view extension) {
        try {
            WriteOrThrow(SavePath(name, extension), ToJson(value));
            return true;
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
            return false;
        }
    }

    // Throws BsonFileNotFound ("Attempt to load file from " + path) for a missing file and
    // BsonFailure for one that cannot be read or parsed.
    template <class T>
    static T FromFiles(std::string_view name, std::string_view extension) {
        auto value = FromFilesOrNone<T>(name, extension);
        return value ? std::move(*value) : BsonFresh<T>();
    }

    // As FromFiles, with none for a file that holds null (see BsonSerializer::DeserializeOrNone).
    // With `report`, what the read dropped is handed back instead of warned about.
    template <class T>
    static std::optional<T> FromFilesOrNone(std::string_view name, std::string_view extension,
                                            BsonReadReport* report = nullptr) {
        const Path path = SavePath(name, extension);
        return FromJsonOrNone<T>(ReadOrThrow(path), path.string(), report);
    }

    // A save file holding a list, read element by element (BsonSerializer::DeserializeListTolerant).
    // Throws BsonFileNotFound for a missing file and BsonFailure for one that is not a list.
    template <class E>
    static BsonListRead<E> FromFilesTolerant(std::string_view name, std::string_view extension) {
        return BsonSerializer::DeserializeListTolerant<E>(ReadOrThrow(SavePath(name, extension)));
    }

    template <class T>
    static void ToFilesOnPath(const Path& folder, std::string_view name, const T& value, std::string_view extension) {
        WriteOrThrow(folder / (std::string(name) + std::string(extension)), ToJson(value));
    }

    // None when the file does not exist; a file that does not parse still throws.
    template <class T>
    static std::optional<T> FromFilesOnPath(const Path& folder, std::string_view name, std::string_view extension) {
        const Path path = folder / (std::string(name) + std::string(extension));
        if (!std::filesystem::exists(path)) return std::nullopt;
        return FromJson<T>(ReadOrThrow(path), path.string());
    }

    template <class T>
    static std::string ToJson(const T& value) {
        return BsonSerializer::Serialize(value);
    }

    // A failure is logged as an exception and then passed on.
    template <class T>
    static T FromJson(std::string_view text, std::string_view source = {}) {
        auto value = FromJsonOrNone<T>(text, source);
        return value ? std::move(*value) : BsonFresh<T>();
    }

    template <class T>
    static std::optional<T> FromJsonOrNone(std::string_view text, std::string_view source = {},
                                           BsonReadReport* report = nullptr) {
        try {
            return BsonSerializer::DeserializeOrNone<T>(text, source, report);
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
            throw;
        }
    }

    // Names come from a developer panel: a name with a path separator or ".." is refused with
    // an error. Both answer whether the copy was made.
    static bool SaveState(std::string_view name);
    // Fails (false, an error in the log) when the named snapshot does not exist.
    static bool LoadState(std::string_view name);

    // Moves a save file that could not be read out of the way, beside itself, under its name
    // plus ".corrupt-" and the UTC time ("AllCards.bson.corrupt-20260101T120000Z"), so that the
    // next save cannot destroy it. Answers the new path, or none when the move failed.
    static std::optional<Path> MoveAside(const Path& file);
    // Copies a save file that reads but had to be repaired to the same kind of name, leaving the
    // file in place for the repaired value to replace. Answers the copy's path, or none. A copy
    // of the same bytes made within the same second is answered instead of a second one.
    static std::optional<Path> CopyAside(const Path& file);

private:
    // The first free "<file>.corrupt-<UTC>[-N]" beside the file.
    static Path AsideName(const Path& file);
    static void WriteOrThrow(const Path& path, const std::string& text);
    static std::string ReadOrThrow(const Path& path);
};

}  // namespace Utility
