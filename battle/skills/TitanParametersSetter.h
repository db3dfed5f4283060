#pragma once
// Sits on the titan's template beside its statistics; it only finds the titan's own component.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class Titan;

class TitanParametersSetter : public engine::Component {
public:
    void Start() override;
    Titan* FoundTitan() const { return titan_.Get(); }

private:
    engine::Ref<Titan> titan_;
};
