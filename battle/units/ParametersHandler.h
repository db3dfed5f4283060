#pragma once
// Base of the unit's health and attackers: a tick-list member that finds the unit's statistics
// component on its own object when it is created (buildings have none).
#include "engine/core/Object.h"
#include "foundation/core/MonoUpdateable.h"

class UnitParametersSetter;

class ParametersHandler : public Quenth::MonoUpdateable {
public:
    UnitParametersSetter* UnitParameters() const { return _unitParameters.Get(); }

    // Deriving classes that extend it call it first.
    void Awake() override;

protected:
    engine::Ref<UnitParametersSetter> _unitParameters;
};
