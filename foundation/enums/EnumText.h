#pragma once
// Name <-> value text of the shared enumerations. Member names double as configuration row ids,
// save keys and analytics parameters, so each enumeration lists its names once, beside its values.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

// Specialised beside each enumeration: `names[i]` is the name of the member of value i. Every
// named enumeration has the values 0 .. N-1.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

// ASCII letters only: every name and id in the tables is plain ASCII.
constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <NamedEnum E>
constexpr std::size_t EnumCount() { return EnumNames<E>::names.size(); }

template <NamedEnum E>
constexpr bool EnumIsDefined(E value) {
    const auto i = static_cast<long long>(value);
    return i >= 0 && static_cast<std::size_t>(i) < EnumCount<E>();
}

// The member's name; empty text for a value outside the enumeration.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    return EnumIsDefined(value) ? EnumNames<E>::names[static_cast<std::size_t>(value)] : std::string_view{};
}

// The member with exactly that name (or that name in any letter case); nothing otherwise.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
    for (std::size_t i = 0; i < EnumCount<E>(); ++i) {
        const auto candidate = EnumNames<E>::names[i];
        if (ignoreCase ? EqualsIgnoreCase(candidate, name) : candidate == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

// Every member in value order.
template <NamedEnum E>
constexpr std::array<E, EnumCount<E>()> EnumValues() {
    std::array<E, EnumCount<E>()> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<E>(i);
    return values;
}
