/*
 * Writes and reads a tutorial id as a JSON string, and tells which C++ types each converter takes.
 */
#include "tutorial/TutorialIdConverter.h"

#include <stdexcept>
#include <typeinfo>

#include <nlohmann/json.hpp>

// The dump adds quotes and escapes, so abc comes out as "abc"; text that is not valid UTF-8
// throws.
std::string TutorialIdConverter::Write(const TutorialId& id) { return nlohmann::json(id.Value).dump(); }

TutorialId TutorialIdConverter::Read(const nlohmann::json& token) {
    if (token.is_null()) return TutorialId();
    if (!token.is_string()) throw std::invalid_argument("a tutorial id is written as text");
    return TutorialId(token.get<std::string>());
}

bool TutorialIdConverter::CanConvert(const std::type_info& type) { return type == typeid(TutorialId); }

bool TutorialIdTypeConverter::CanConvertFrom(const std::type_info& type) {
    return type == typeid(std::string) || type == typeid(std::string_view) || type == typeid(const char*);
}
