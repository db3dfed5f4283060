#pragma once
// When the unit dies it swears its neighbours to vengeance: every unit of its own side within
// the radius deals extra damage for a while.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

class Oath : public engine::Component {
public:
    // Editor-set; the effect may be empty.
    engine::Ref<engine::Transform> vfxPivot;
    engine::Template vfxTemplate;

    void Start() override;
    void OnDeath();
};
