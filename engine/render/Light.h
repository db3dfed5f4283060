#pragma once
// A light the front end shades with; listed in the RenderRegistry while enabled.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
