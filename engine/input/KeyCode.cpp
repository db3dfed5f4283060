/*
 * Maps key codes to names and back through one table indexed by the code's numeric value. Both
 * directions read the same table, so a name returned by KeyName is found again by KeyFromName.
 * Codes that get no name keep an empty string, which both functions treat as unnamed.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>
#include <utility>

namespace engine {
namespace {

using NameTable = std::array<std::string, static_cast<std::size_t>(KeyCode::Count)>;

const NameTable& Names() {
    // Built on first use and kept until the program ends, which lets KeyName return views into it.
    static const NameTable names = [] {
        NameTable n{};
        auto at = [&n](KeyCode k, int offset = 0) -> std::string& {
            return n[static_cast<std::size_t>(static_cast<int>(k) + offset)];
        };
        // These three loops count up from the first code of each run, so the enum must keep
        // letters, digits and function keys consecutive. Offset 3 from Alpha0 gives "Alpha3",
        // while offset 0 from F1 gives "F1".
        for (int i = 0; i < 26; ++i) at(KeyCode::A, i) = std::string(1, static_cast<char>('A' + i));
        for (int i = 0; i < 10; ++i) at(KeyCode::Alpha0, i) = "Alpha" + std::to_string(i);
        for (int i = 0; i < 12; ++i) at(KeyCode::F1, i) = "F" + std::to_string(i + 1);
        const std::pair<KeyCode, const char*> others[] = {
            {KeyCode::Escape, "Escape"},         {KeyCode::Space, "Space"},
            {KeyCode::Return, "Return"},         {KeyCode::Backspace, "Backspace"},
            {KeyCode::Tab, "Tab"},               {KeyCode::Delete, "Delete"},
            {KeyCode::UpArrow, "UpArrow"},       {KeyCode::DownArrow, "DownArrow"},
            {KeyCode::LeftArrow, "LeftArrow"},   {KeyCode::RightArrow, "RightArrow"},
            {KeyCode::LeftShift, "LeftShift"},   {KeyCode::RightShift, "RightShift"},
            {KeyCode::LeftControl, "LeftControl"}, {KeyCode::RightControl, "RightControl"},
            {KeyCode::LeftAlt, "LeftAlt"},       {KeyCode::RightAlt, "RightAlt"},
            {KeyCode::KeypadPlus, "KeypadPlus"}, {KeyCode::KeypadMinus, "KeypadMinus"},
            {KeyCode::KeypadEnter, "KeypadEnter"}};
        for (const auto& [key, name] : others) at(key) = name;
        return n;
    }();
    return names;
}

}  // namespace

std::string_view KeyName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    // A code outside the table gives an empty view, the same result as an unnamed key.
    return i < Names().size() ? std::string_view(Names()[i]) : std::string_view();
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot. The comparison below is
    // exact, including case.
    if (name.empty()) return std::nullopt;
    const NameTable& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
