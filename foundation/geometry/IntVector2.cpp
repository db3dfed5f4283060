#include "foundation/geometry/IntVector2.h"

#include <charconv>

#include "engine/math/Mathf.h"

namespace Utility {
namespace {

// The whole of `text` as one int, else nothing.
std::optional<int> ParseWhole(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

IntVector2::IntVector2(const engine::Vector2& v)
    : x(engine::Mathf::RoundToInt(v.x)), y(engine::Mathf::RoundToInt(v.y)) {}

std::string IntVector2::ToString() const { return std::to_string(x) + ":" + std::to_string(y); }

std::optional<IntVector2> IntVector2::FromBsonKey(std::string_view text) {
    // The separator is the first colon after a possible leading minus sign.
    const std::size_t colon = text.find(':', 1);
    if (colon == std::string_view::npos) return std::nullopt;
    auto x = ParseWhole(text.substr(0, colon));
    auto y = ParseWhole(text.substr(colon + 1));
    if (!x || !y) return std::nullopt;
    return IntVector2(*x, *y);
}

}  // namespace Utility
