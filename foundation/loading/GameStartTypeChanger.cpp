/*
 * Writes a button's two battle choices through the static setters, replacing whatever was chosen
 * before.
 */
#include "foundation/loading/GameStartTypeChanger.h"

#include "foundation/loading/GameStartType.h"
#include "foundation/loading/GameStartTypeWrapper.h"

void GameStartTypeChanger::ChangeGameStartType(const GameStartTypeWrapper& wrapper) {
    GameStartType::SetSavedGameType(wrapper.GameStartType);
    GameStartType::SetSavedRewardType(wrapper.RewardType);
}
