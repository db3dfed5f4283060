#pragma once
// A reward widget showing an amount of a resource: its icon and "+" the amount.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/ResourceType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ResourceCard : public engine::Component {
public:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _text;

    void SetReward(ResourceType type, int count);
};
