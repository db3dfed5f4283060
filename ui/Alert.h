#pragma once
// One badge: a marker on a tab or button, shown while something new waits there, optionally
// with a count, cleared by a tap on its own button. Alerts owns every badge of the scene.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "ui/AlertType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class Alert : public engine::Component {
public:
    static constexpr float LabelledScale = 1.1f;

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> hideButton;
    AlertType alertType = AlertType::HeaderNewLevel;  // set by Alerts

    bool Shown() const;

protected:
    // A badge with a count is drawn a little larger.
    void OnEnable() override;
};
