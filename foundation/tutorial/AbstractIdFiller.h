#pragma once
// The highlight id of a widget or scene object, by which the tutorial's highlights and scenario
// steps find it. A filler either holds a fixed id or formats one from a rule when its owner
// sets the widget up.
#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace UI::Highlights {

class AbstractIdFiller : public engine::Component {
public:
    // None until an id exists (a rule filler before its first SetId).
    virtual std::optional<std::string> GetId() const = 0;
};

class StaticIdFiller : public AbstractIdFiller {
public:
    std::string _id;  // editor-set

    std::optional<std::string> GetId() const override { return _id; }
};

}  // namespace UI::Highlights
