#pragma once
// Text-to-value parsing of configuration cells. A missing or malformed cell must never stop the
// game, so every parse has a fallback: 0, the member of value 0, or nothing.
#include <optional>
#include <string_view>

#include "foundation/enums/EnumText.h"

class SafeParser {
public:
    // Invariant culture: optional blanks around, optional sign, "." decimal point, optional
    // exponent, no thousands separator. Empty, malformed, infinite or out-of-range text gives 0.
    static float StringToFloat(std::string_view text);
    // StringToFloat truncated toward zero. The value passes through a 32-bit float (so integers
    // beyond 2^24 are rounded first); beyond the 32-bit range it saturates.
    static int StringToInt(std::string_view text);

    // The member whose name equals the text ignoring letter case, or whose value the text
    // writes as an integer; the member of value 0 otherwise.
    template <NamedEnum E>
    static E StringToEnum(std::string_view text) {
        return StringToEnumNullable<E>(text).value_or(static_cast<E>(0));
    }

    template <NamedEnum E>
    static std::optional<E> StringToEnumNullable(std::string_view text) {
        text = Trim(text);
        if (auto byName = EnumFromName<E>(text, true)) return byName;
        if (auto number = ParseInteger(text); number && *number >= 0 &&
                                              static_cast<unsigned long long>(*number) < EnumCount<E>()) {
            return static_cast<E>(*number);
        }
        return std::nullopt;
    }

    // Without the blanks (space, tab, line feed, vertical tab, form feed, carriage return) at
    // both ends.
    static std::string_view Trim(std::string_view text);

private:
    static std::optional<long long> ParseInteger(std::string_view text);
};
