#pragma once
// Gives a scene object a fixed box for the highlight's hole, in place of its renderers' bounds.
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace UI::Highlights {

class BoundsProvider : public engine::Component {
public:
    engine::Bounds _bounds{engine::Vector3::zero(), engine::Vector3::one()};  // its size is used
    engine::Vector3 _centerShift = engine::Vector3::zero();
    bool _showNoSelectedGizmos = true;  // editor drawing only

    // The box at the object's position plus the shift.
    engine::Bounds Bounds() const;
};

}  // namespace UI::Highlights
