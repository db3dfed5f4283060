#include "battle/units/ParametersHandler.h"

#include "battle/units/UnitParametersSetter.h"

void ParametersHandler::Awake() { _unitParameters = GetComponent<UnitParametersSetter>(); }
