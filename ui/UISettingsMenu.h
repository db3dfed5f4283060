#pragma once
// The settings panel's two switches, for sound effects and music. Each shows the stored setting
// and writes it back when flipped.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Toggle;
}

namespace UI {

class UISettingsMenu : public engine::Component {
public:
    engine::Ref<engine::Toggle> sfxToggle;
    engine::Ref<engine::Toggle> musicToggle;

    void SetEffectsEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);

protected:
    void Awake() override;
};

}  // namespace UI
