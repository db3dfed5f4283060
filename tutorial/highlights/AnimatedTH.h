#pragma once
// An arrow that bobs above a scene object (a building, usually) until stopped, to point the
// player at it.
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
}

namespace Tutorial {

class AnimatedTH : public engine::Component {
public:
    engine::Template _arrowTemplate;  // editor-set
    int _heightToMove = 2;            // editor-set, world units

    // A second start replaces the first arrow.
    void StartAnimation();
    void Stop();

    engine::GameObject* Arrow() const { return _arrow.Get(); }

private:
    engine::Vector3 _position = engine::Vector3::zero();
    engine::Ref<engine::GameObject> _arrow;
};

}  // namespace Tutorial
