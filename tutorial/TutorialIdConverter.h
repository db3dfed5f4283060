#pragma once
// The two converters of a lesson id: as a JSON string in files, and as plain text for code that
// converts through text.
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

#include "foundation/tutorial/TutorialId.h"

class TutorialIdConverter {
public:
    // The id as a JSON string token.
    static std::string Write(const TutorialId& id);
    // A JSON string into an id; null gives an id without text; any other token throws.
    static TutorialId Read(const nlohmann::json& token);
    static bool CanConvert(const std::type_info& type);
};

class TutorialIdTypeConverter {
public:
    // Text is the one source type it accepts.
    static bool CanConvertFrom(const std::type_info& type);
    static TutorialId ConvertFrom(std::string_view text) { return TutorialId(std::string(text)); }
    static std::string ConvertTo(const TutorialId& id) { return id.Value; }
};
