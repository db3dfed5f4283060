/*
 * Looks up the Titan on its own object at Start.
 */
#include "battle/skills/TitanParametersSetter.h"

#include "battle/skills/Titan.h"
#include "engine/scene/GameObject.h"

void TitanParametersSetter::Start() { titan_ = GetComponent<Titan>(); }
