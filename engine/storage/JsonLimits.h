#pragma once
// Limits that keep outside JSON (preferences, save files) from costing the player: how deep a
// file may nest before it is refused as corrupt, and how much of a bad value a log line quotes.
#include <cstddef>
#include <string>

namespace engine::json {

// Deeper than anything the game writes; a deeper file is refused as corrupt rather than walked.
inline constexpr std::size_t MaxDepth = 128;
inline constexpr std::size_t ExcerptLength = 60;

// The start of a value's JSON text, at most ExcerptLength characters and "..." after a cut.
template <class Json>
std::string Excerpt(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > ExcerptLength) {
        std::size_t cut = ExcerptLength;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
        text.resize(cut);
        text += "...";
    }
    return text;
}

}  // namespace engine::json
