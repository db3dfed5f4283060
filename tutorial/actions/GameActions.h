#pragma once
// The records of the camera, game-state and army actions: camera moves, the resources, level,
// cards, screen and building a lesson needs, the next battle's type and reward, and the first
// squads on the shelves. Their keys are read here so every scenario file parses; what they do
// comes with the lessons that use them.
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vector3.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/GameType.h"
#include "foundation/enums/ResourceType.h"
#include "foundation/enums/RewardType.h"
#include "foundation/enums/UnitType.h"
#include "tutorial/actions/TutorialAction.h"

namespace Tutorial::Scenario::Actions {

using Tutorial::Actions::NotActingAsyncAction;
using Tutorial::Actions::NotActingSyncAction;

class EnsureCurrencyAction : public NotActingSyncAction {
public:
    EnsureCurrencyAction() : NotActingSyncAction("EnsureCurrencyAction") {}
    ::ResourceType ResourceType = ::ResourceType::Logs;
    int RequiredResourceCount = 0;
};

class EnsureSelectedScreenAction : public NotActingAsyncAction {
public:
    EnsureSelectedScreenAction() : NotActingAsyncAction("EnsureSelectedScreenAction") {}
    int RequiredScreenIndex = 0;
};

class SetGameBattleTypeAction : public NotActingSyncAction {
public:
    SetGameBattleTypeAction() : NotActingSyncAction("SetGameBattleTypeAction") {}
    ::GameType GameType = ::GameType::Usual;
    int CampaignIndex = 0;
};

class EnsureLevelAction : public NotActingSyncAction {
public:
    EnsureLevelAction() : NotActingSyncAction("EnsureLevelAction") {}
    int Level = 0;
};

class SetRewardTypeAction : public NotActingSyncAction {
public:
    SetRewardTypeAction() : NotActingSyncAction("SetRewardTypeAction") {}
    ::RewardType RewardType = ::RewardType::Usual;
};

class AddedUnitsInShipAction : public NotActingAsyncAction {
public:
    AddedUnitsInShipAction() : NotActingAsyncAction("AddedUnitsInShipAction") {}
    std::optional<std::string> UnitId;
    bool AllUnits = false;
};

class SelectUnitAction : public NotActingAsyncAction {
public:
    SelectUnitAction() : NotActingAsyncAction("SelectUnitAction") {}
    // A member name or number, read when the action starts.
    std::optional<std::string> unitType;
    int unitLevel = 0;
};

class EnsureActivateLevelRewardAction : public NotActingAsyncAction {
public:
    EnsureActivateLevelRewardAction() : NotActingAsyncAction("EnsureActivateLevelRewardAction") {}
};

class EnsureUnitToCardCollectionAction : public NotActingAsyncAction {
public:
    EnsureUnitToCardCollectionAction() : NotActingAsyncAction("EnsureUnitToCardCollectionAction") {}
    UnitType RequiredUnitType = UnitType::BoneHound;
    int RequiredCount = 0;
};

class EnsureSelectedBuildingAction : public NotActingAsyncAction {
public:
    EnsureSelectedBuildingAction() : NotActingAsyncAction("EnsureSelectedBuildingAction") {}
    ::BuildingType BuildingType = ::BuildingType::TownHall;
};

class RotateCameraAction : public NotActingAsyncAction {
public:
    RotateCameraAction() : NotActingAsyncAction("RotateCameraAction") {}
};

class AnimatedMoveCameraAction : public NotActingAsyncAction {
public:
    AnimatedMoveCameraAction() : NotActingAsyncAction("AnimatedMoveCameraAction") {}
    float RequiredAngle = 0.0f;
};

class AnimateCameraAction : public NotActingAsyncAction {
public:
    AnimateCameraAction() : NotActingAsyncAction("AnimateCameraAction") {}
    float Angle = 0.0f;
    float Zoom = 0.0f;
    engine::Vector3 FocusPosition = engine::Vector3::zero();
    float Speed = 1.0f;
    bool WaitCompletion = false;
    std::shared_ptr<TutorialStep> CompleteAction;
};

// No step key holds these three.
class AddedUnitsInBarrackAction : public NotActingAsyncAction {
public:
    AddedUnitsInBarrackAction() : NotActingAsyncAction("AddedUnitsInBarrackAction") {}
    UnitType RequiredUnitType = UnitType::BoneHound;
    std::optional<std::string> UnitId;
};

class EnsureAbsenceCardsAction : public NotActingAsyncAction {
public:
    EnsureAbsenceCardsAction() : NotActingAsyncAction("EnsureAbsenceCardsAction") {}
};

class EnsureUnitToUnitCollectionAction : public NotActingAsyncAction {
public:
    EnsureUnitToUnitCollectionAction() : NotActingAsyncAction("EnsureUnitToUnitCollectionAction") {}
    UnitType RequiredUnitType = UnitType::BoneHound;
    int RequiredCount = 0;
    int RequiredLevel = 0;
};

}  // namespace Tutorial::Scenario::Actions
