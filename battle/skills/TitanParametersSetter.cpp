#include "battle/skills/TitanParametersSetter.h"

#include "battle/skills/Titan.h"

void TitanParametersSetter::Start() { titan_ = GetComponent<Titan>(); }
