#pragma once
// A placeholder of the battle scenes: an editor value nothing reads.
#include "engine/scene/Component.h"

class SquadSpawner : public engine::Component {
public:
    int count = 0;
};
