/*
 * Resolves a setting by name through four layers: override, environment, settings.json and the
 * default in Known(). Get does the lookup, and GetOr, GetFlag and GetInt convert its answer. One
 * State, shared by the whole process, holds the overrides and the parsed file under a single
 * mutex. The file is read lazily, when a lookup first gets as far as that layer.
 */
#include "services/settings/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace services {

namespace {

struct State {
    std::mutex mutex;
    // An entry holding nullopt differs from no entry: it makes the setting unset, whatever the
    // lower layers say. std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::optional<std::string>, std::less<>> overrides;
    std::map<std::string, std::string, std::less<>> file;
    std::filesystem::path loadedFrom;
    bool loaded = false;
};

// Built at first use, so lookups made while other globals are still being initialised find it
// ready.
State& state() {
    static State s;
    return s;
}

// The caller must hold s.mutex.
void LoadFile(State& s) {
    const auto folder = engine::Files::PersistentDataPath();
    // A changed data folder triggers a new read. A missing or malformed file counts as loaded too,
    // so a file added later is seen only after Reload or a folder change.
    if (s.loaded && s.loadedFrom == folder) return;
    s.loaded = true;
    s.loadedFrom = folder;
    s.file.clear();
    const auto text = engine::Files::ReadAllText(folder / "settings.json");
    if (!text) return;
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object
    // and so ends in the warning below.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        engine::Debug::LogWarning("[ServiceSettings] settings.json is not a JSON object; it is ignored.");
        return;
    }
    // Values are kept as text whatever their JSON type: 587 becomes "587" and true becomes "true".
    // Nulls, arrays and nested objects are skipped.
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) s.file[key] = value.get<std::string>();
        else if (value.is_boolean()) s.file[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number()) s.file[key] = value.dump();
    }
}

// The pointer leads into the static list in Known() and stays valid; null means the name is not
// listed.
const SettingInfo* Find(std::string_view name) {
    for (const auto& info : ServiceSettings::Known())
        if (info.name == name) return &info;
    return nullptr;
}

}  // namespace

// Defaults come from this list alone. A name missing here can still be set by override,
// environment or file, but has no default. The entries are views of string literals, so a name or
// default built at run time would dangle.
const std::vector<SettingInfo>& ServiceSettings::Known() {
    static const std::vector<SettingInfo> known{
        {"analytics.social.enabled", "send app events to the social network's events service", "true"},
        {"analytics.mobile.enabled", "send events to the mobile analytics backend", "true"},
        {"analytics.attribution_a.enabled", "send events to the first attribution service", "true"},
        {"analytics.attribution_b.enabled", "send events to the second attribution service", "true"},
        {"analytics.game.enabled", "send custom and progression events to the game-analytics service", "true"},
        {"analytics.level.enabled", "send level start and finish to the level-analytics service", "true"},
        {"attribution_a.dev_key", "developer key of the first attribution service (22 letters and digits)", ""},
        {"attribution_a.app_id", "app id of the first attribution service (the app's package id)", ""},
        {"attribution_b.app_token", "app token of the second attribution service (12 lower-case letters and digits)", ""},
        {"game_analytics.game_key", "game id of the game-analytics service", ""},
        {"game_analytics.secret_key", "key of the game-analytics service", "", true},
        {"recorder.project_key", "project key of the session-recording service (40 hex digits)", ""},
        {"mail.host", "SMTP server of the session-log mail (the mail is off without it)", ""},
        {"mail.port", "SMTP port (STARTTLS)", "587"},
        {"mail.account", "mailbox account: login, sender and recipient of the session-log mail", ""},
        {"mail.password", "password of the mailbox account (never logged)", "", true},
        {"mail.ca_file", "extra CA certificate file trusted for the SMTP server", ""},
        {"webhook.url", "chat-service webhook the village editor posts mission files to (https; its path holds the token)", "", true},
        {"webhook.ca_file", "extra CA certificate file trusted for the webhook's server", ""},
        {"store.local.outcome", "how the local store decides a purchase request: complete, fail, cancel or pending (left undecided until a later start)", "complete"},
        {"store.local.available", "whether the local store starts (off: its initialisation fails as unavailable)", "true"},
    };
    return known;
}

std::string ServiceSettings::EnvironmentName(std::string_view name) {
    std::string env = "ATOLL_";
    // toupper is undefined for negative values, hence the cast to unsigned char. Underscores stay
    // as they are: "webhook.ca_file" gives ATOLL_WEBHOOK_CA_FILE.
    for (char c : name) env += (c == '.') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return env;
}

// An empty value in the environment or the file counts as not set and falls through to the next
// layer. An empty override does not: it ends the search with nothing.
std::optional<std::string> ServiceSettings::Get(std::string_view name) {
    auto nonEmpty = [](std::optional<std::string> v) -> std::optional<std::string> {
        if (v && v->empty()) return std::nullopt;
        return v;
    };
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.overrides.find(name); it != s.overrides.end()) return nonEmpty(it->second);
    }
    // Read afresh on each call and outside the lock, since State does not hold it.
    if (const char* env = std::getenv(EnvironmentName(name).c_str()); env && *env) return std::string(env);
    {
        std::lock_guard lock(s.mutex);
        LoadFile(s);
        if (auto it = s.file.find(name); it != s.file.end() && !it->second.empty()) return it->second;
    }
    // With mail.port set nowhere, this returns "587", so a caller's own fallback matters only for
    // settings without a default or ones overridden to nothing.
    if (const SettingInfo* info = Find(name); info && !info->defaultValue.empty())
        return std::string(info->defaultValue);
    return std::nullopt;
}

std::string ServiceSettings::GetOr(std::string_view name, std::string_view fallback) {
    auto v = Get(name);
    return v ? *v : std::string(fallback);
}

bool ServiceSettings::GetFlag(std::string_view name, bool fallback) {
    auto v = Get(name);
    if (!v) return fallback;
    std::string lower = *v;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return !(lower == "0" || lower == "false" || lower == "off" || lower == "no");
}

// The whole text must be a number: for "587" stoi uses 3 of 3 characters, for "587x" 3 of 4, which
// gives the fallback. Text without digits or out of int's range throws and gives the fallback as
// well.
int ServiceSettings::GetInt(std::string_view name, int fallback) {
    auto v = Get(name);
    if (!v) return fallback;
    try {
        std::size_t used = 0;
        const int value = std::stoi(*v, &used);
        return used == v->size() ? value : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

// Passing nullopt stores an entry that hides the lower layers; only ClearOverrides removes it.
void ServiceSettings::Override(std::string_view name, std::optional<std::string> value) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.overrides[std::string(name)] = std::move(value);
}

void ServiceSettings::ClearOverrides() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.overrides.clear();
}

// Only drops the loaded mark; the old values are cleared when LoadFile next runs. Overrides stay.
void ServiceSettings::Reload() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
}

}  // namespace services
