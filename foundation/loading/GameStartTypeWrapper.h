#pragma once
// An editor-set pair of game and reward type that a button hands to GameStartTypeChanger.
#include "engine/scene/Component.h"
#include "foundation/enums/GameType.h"
#include "foundation/enums/RewardType.h"

class GameStartTypeWrapper : public engine::Component {
public:
    ::GameType GameStartType = ::GameType::Usual;
    ::RewardType RewardType = ::RewardType::Usual;
};
