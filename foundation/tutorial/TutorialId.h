#pragma once
// The id of a tutorial scenario ("LandingUnitsTutorial"). Compared and hashed by its text, and
// saved as a plain string.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/save/BsonTypes.h"

struct TutorialId {
    std::string Value;

    TutorialId() = default;
    explicit TutorialId(std::string value) : Value(std::move(value)) {}

    friend bool operator==(const TutorialId&, const TutorialId&) = default;

    std::string ToBsonText() const { return Value; }
    static std::optional<TutorialId> FromBsonText(std::string_view text) { return TutorialId(std::string(text)); }
};

template <>
struct std::hash<TutorialId> {
    std::size_t operator()(const TutorialId& id) const noexcept { return std::hash<std::string>()(id.Value); }
};

ATOLL_BSON_TEXT(TutorialId, "TutorialId");
