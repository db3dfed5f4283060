#pragma once
// Bound to buttons in the editor: copies a wrapper's game and reward type into GameStartType,
// leaving the campaign mission index as it is.
#include "engine/scene/Component.h"

class GameStartTypeWrapper;

class GameStartTypeChanger : public engine::Component {
public:
    void ChangeGameStartType(const GameStartTypeWrapper& wrapper);
};
