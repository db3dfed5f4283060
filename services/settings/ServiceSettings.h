#pragma once
// Keys, accounts and addresses of the outside services. None is built into the program: each
// comes from the environment (ATOLL_ followed by the name in upper case, dots as underscores,
// e.g. "mail.host" -> ATOLL_MAIL_HOST) or from "settings.json" in the persistent data folder
// (a flat object of name -> text, number or flag). The environment wins over the file.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

struct SettingInfo {
    std::string_view name;
    std::string_view meaning;
    std::string_view defaultValue;  // empty: none
    bool secret = false;            // never logged or shown
};

class ServiceSettings {
public:
    // Every setting the services read, for the README and for checks of unknown names.
    static const std::vector<SettingInfo>& Known();

    // The value in force, or the setting's default; nothing when neither exists or the value
    // is empty.
    static std::optional<std::string> Get(std::string_view name);
    static std::string GetOr(std::string_view name, std::string_view fallback);
    // "0", "false", "off" and "no" (any case) are false; anything else set is true.
    static bool GetFlag(std::string_view name, bool fallback);
    static int GetInt(std::string_view name, int fallback);

    static std::string EnvironmentName(std::string_view name);

    // Test hooks: a value that wins over the environment and the file, and a way back.
    static void Override(std::string_view name, std::optional<std::string> value);
    static void ClearOverrides();
    // Forgets the file read so far; it is read again on the next Get.
    static void Reload();
};

}  // namespace services
