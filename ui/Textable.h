#pragma once
// Holds one plain text label for other widgets.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class Textable : public engine::Component {
public:
    engine::Ref<engine::Text> _text;
    engine::Text* Text() const { return _text.Get(); }
};
