#pragma once
// The key-value preferences store: integer, float and string values in one file
// ("prefs.json") of the persistent data folder. Loaded on first use; written atomically by
// Save and at quit. A set without a Save is lost if the process dies, as on a phone.
//
// File layout: {"int": {"key": 3}, "float": {"key": 0.5}, "string": {"key": "text"}}. Each key
// has one type; setting it with another type replaces the old value, and reading it as another
// type gives the default. A file that does not parse is moved aside as
// "prefs.json.corrupt-<yyyyMMddTHHmmssZ>" and the store starts empty. Meant for the main thread;
// a mutex keeps other threads from corrupting it.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file only when something changed since the last load or save. True when
    // nothing is left unsaved afterwards (written, or nothing to write); false when the write
    // failed or is refused, the changes then stay in memory for the next Save.
    static bool Save();

    // Drops the in-memory state without saving (a process that died); the next read loads the
    // file again. Also happens by itself when the persistent data folder changes.
    static void DiscardUnsaved();
};

}  // namespace engine
