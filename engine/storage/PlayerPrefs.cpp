#include "engine/storage/PlayerPrefs.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/JsonLimits.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;
constexpr const char* kFileName = "prefs.json";
constexpr const char* kSections[] = {"int", "float", "string"};  // index matches Value's

struct Store {
    // Recursive so a log listener that reads prefs while a load logs a warning cannot deadlock.
    std::recursive_mutex mutex;
    std::map<std::string, Value, std::less<>> values;
    std::filesystem::path folder;  // where the values came from; a different folder means reload
    bool loaded = false;
    bool dirty = false;
    // The file on disk could not be read or moved aside: saving would destroy it.
    bool saveBlocked = false;
};

Store& State() {
    static Store store;
    return store;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

void MoveAside(Store& s, const std::filesystem::path& file, const std::string& reason) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + UtcStamp();
    for (int n = 2; Files::Exists(aside); ++n) {
        aside = file;
        aside += ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
    }
    if (Files::Move(file, aside)) {
        Debug::LogWarning("PlayerPrefs: {0} is corrupt ({1}); moved it to {2} and started empty", file.string(),
                          reason, aside.string());
    } else {
        s.saveBlocked = true;
        Debug::LogError("PlayerPrefs: {0} is corrupt ({1}) and could not be moved aside; it will not be saved over",
                        file.string(), reason);
    }
}

// Entries of the wrong JSON type are skipped one by one; only a broken structure counts as corrupt.
bool Parse(const Json& doc, std::map<std::string, Value, std::less<>>& values, std::string& reason) {
    if (!doc.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    for (std::size_t section = 0; section < std::size(kSections); ++section) {
        auto found = doc.find(kSections[section]);
        if (found == doc.end()) continue;
        if (!found->is_object()) {
            reason = std::string("\"") + kSections[section] + "\" is not an object";
            return false;
        }
        for (const auto& [key, entry] : found->items()) {
            if (section == 0 && entry.is_number_integer() && entry >= std::numeric_limits<int>::min() &&
                entry <= std::numeric_limits<int>::max()) {
                values[key] = entry.get<int>();
            } else if (section == 1 && entry.is_number() && std::isfinite(static_cast<float>(entry.get<double>()))) {
                // A number past the float range would read as infinity and be saved as null.
                values[key] = static_cast<float>(entry.get<double>());
            } else if (section == 2 && entry.is_string()) {
                values[key] = entry.get<std::string>();
            } else {
                Debug::LogWarning("PlayerPrefs: skipped \"{0}\" in \"{1}\": {2} is not a valid value", key,
                                  kSections[section], json::Excerpt(entry));
            }
        }
    }
    return true;
}

void Load(Store& s) {
    s.values.clear();
    s.dirty = false;
    s.saveBlocked = false;
    s.folder = Files::PersistentDataPath();
    s.loaded = true;
    std::filesystem::path file = s.folder / kFileName;
    std::optional<std::string> text = Files::ReadAllText(file);
    if (!text) {
        // Present but unreadable: an empty store saved over it would lose it.
        if (Files::Exists(file)) s.saveBlocked = true;
        return;
    }
    // Nesting is counted while parsing: a file deeper than any the game writes is refused
    // before anything walks it.
    struct TooDeep {};
    std::string reason = "not valid JSON";
    Json doc;
    try {
        doc = Json::parse(
            *text, [](int depth, Json::parse_event_t, Json&) {
                if (static_cast<std::size_t>(depth) > json::MaxDepth) throw TooDeep{};
                return true;
            },
            false);
    } catch (const TooDeep&) {
        doc = Json(Json::value_t::discarded);
        reason = "nested deeper than " + std::to_string(json::MaxDepth) + " levels";
    }
    std::map<std::string, Value, std::less<>> values;
    if (!doc.is_discarded() && Parse(doc, values, reason)) {
        s.values = std::move(values);
    } else {
        MoveAside(s, file, reason);
    }
}

// Locks the store and makes sure it reflects the folder in force.
class Access {
public:
    Access() : lock_(State().mutex) {
        Store& s = State();
        if (!s.loaded || s.folder != Files::PersistentDataPath()) Load(s);
    }
    Store& operator*() const { return State(); }
    Store* operator->() const { return &State(); }

private:
    std::lock_guard<std::recursive_mutex> lock_;
};

template <class T, class D>
T Get(std::string_view key, D defaultValue) {
    Access s;
    auto it = s->values.find(key);
    if (it == s->values.end()) return T(defaultValue);
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : T(defaultValue);
}

void Set(std::string_view key, Value value) {
    Access s;
    auto it = s->values.find(key);
    if (it == s->values.end()) {
        s->values.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    s->dirty = true;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    // JSON has no infinity or NaN: written, the value would come back as null and be lost.
    if (!std::isfinite(value)) {
        Debug::LogWarning("PlayerPrefs: \"{0}\" was not set to {1}, which cannot be saved; it keeps its value", key, value);
        return;
    }
    Set(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) {
    Access s;
    return s->values.find(key) != s->values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Access s;
    auto it = s->values.find(key);
    if (it == s->values.end()) return;
    s->values.erase(it);
    s->dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Access s;
    if (s->values.empty()) return;
    s->values.clear();
    s->dirty = true;
}

bool PlayerPrefs::Save() {
    Access s;
    if (!s->dirty) return true;
    std::filesystem::path file = s->folder / kFileName;
    if (s->saveBlocked) {
        Debug::LogError("PlayerPrefs: not saving over {0}, which could not be read or moved aside", file.string());
        return false;
    }
    Json doc = Json::object();
    for (const char* section : kSections) doc[section] = Json::object();
    for (const auto& [key, value] : s->values) {
        std::visit([&](const auto& v) { doc[kSections[value.index()]][key] = v; }, value);
    }
    // Invalid UTF-8 in a string is replaced rather than thrown on, so a bad value cannot stop the save.
    std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (Files::WriteAllText(file, text)) s->dirty = false;
    return !s->dirty;
}

void PlayerPrefs::DiscardUnsaved() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.loaded = false;
    s.dirty = false;
    s.saveBlocked = false;
}

}  // namespace engine
