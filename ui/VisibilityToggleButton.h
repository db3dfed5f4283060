#pragma once
// Bound to a button: shows or hides one object, starting from that object's own state.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class VisibilityToggleButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> _toggledObject;

    void Toggle() {
        _toggled = !_toggled;
        if (_toggledObject) _toggledObject->SetActive(_toggled);
    }

protected:
    void Start() override { _toggled = _toggledObject && _toggledObject->activeSelf(); }

private:
    bool _toggled = false;
};
