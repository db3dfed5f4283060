#pragma once
// Where the village editor reads and writes mission files: stored ones in the persistent data
// folder's "Villages/PVE|PVP/", shipped ones in the resources. Names come from a text field, so
// only plain names are taken; the shipped missions are never written from here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class MissionFiles {
public:
    static constexpr std::size_t MaxNameLength = 64;

    static const char* Kind(bool pve) { return pve ? "PVE" : "PVP"; }
    // "Villages/PVE/" or "Villages/PVP/", as the resources and the data folder spell it.
    static std::string Folder(bool pve) { return std::string("Villages/") + Kind(pve) + "/"; }
    static std::filesystem::path StoredFolder(bool pve);
    static std::filesystem::path StoredPath(std::string_view name, bool pve);

    // Why a name cannot be a mission file's name, or nothing when it can.
    static std::optional<std::string> NameRefusal(std::string_view name);
    // Whether the persistent data folder lies inside the resources (--data-dir data), where a
    // save would change the shipped missions.
    static bool StoredInsideResources();

    // The stored file's bytes, else the shipped asset's; nothing when neither exists.
    struct Found {
        std::string bytes;
        bool stored = false;
    };
    static std::optional<Found> Read(std::string_view name, bool pve);
    static bool ShippedExists(std::string_view name, bool pve);

    // Writes the stored file, made with its folders when missing; a replaced file is kept as
    // NAME.txt.bak. False (with the reason logged) when refused or not written.
    static bool Write(std::string_view name, bool pve, std::string_view bytes);
};
