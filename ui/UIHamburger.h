#pragma once
// The sort-options menu toggle: a button opens or closes the options panel, and a full-screen
// transparent closer behind the panel closes it.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class UIHamburger : public engine::Component {
public:
    engine::Ref<engine::GameObject> _sortVariants;
    engine::Ref<engine::GameObject> _invisibleButton;
    bool _activeMode = false;

    // Bound to the menu button.
    void SetActiveHamburger();
    // Bound to the invisible closer.
    void InvisibleButton();

private:
    void Show(bool open);
};
