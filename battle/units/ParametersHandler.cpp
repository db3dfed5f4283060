/*
 * Looks up the statistics component once at creation, so later reads need no search.
 */
#include "battle/units/ParametersHandler.h"

#include "battle/units/UnitParametersSetter.h"
#include "engine/scene/GameObject.h"

void ParametersHandler::Awake() { _unitParameters = GetComponent<UnitParametersSetter>(); }
