#pragma once
// Gives its unit or building a health bar on the battle's bar canvas. The object's statistics
// must have set its points before this starts (templates add it after them).
#include "battle/units/IHealth.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

class HealthBar;

class SpawnHealthBar : public engine::Component {
public:
    // Editor-set: a template whose root carries a HealthBar.
    engine::Template healthBarTemplate;
    float _offset = 2.0f;

    HealthBar* Bar() const { return bar_.Get(); }

    void Awake() override;
    void Start() override;

private:
    BQInterfaces::Handle<BQInterfaces::IHealth> health;
    engine::Ref<HealthBar> bar_;
};
