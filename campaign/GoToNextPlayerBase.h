#pragma once
// Two button operations of the battle screen: another base for the same selection, or home.
#include "engine/scene/Component.h"

class GoToNextPlayerBase : public engine::Component {
public:
    // "Next village", then a base scene drawn anew from the registered list.
    void NextPlayer();
    void CancelSearch();
};
