#pragma once
// The text of the "LastSession" preference. It is written in one fixed, culture-independent
// form, ISO 8601 local time with the offset ("2026-05-01T14:03:07+02:00"); the reader also
// takes the device-format texts that older builds wrote, read as local time.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace LastSessionText {

std::string Format(const engine::DateTime& localTime);

// ISO 8601 (what Format writes, and any offset or "Z"), "M/d/yyyy h:mm:ss AM|PM",
// "MM/dd/yyyy HH:mm:ss" and "dd.MM.yyyy H:mm:ss"; nothing for any other text.
std::optional<engine::DateTime> Parse(std::string_view text);

}  // namespace LastSessionText
