/*
 * Declares the actions as records whose public fields are the settings that Process reads when the
 * action starts. An action that can finish within one call derives from the sync base; one that
 * may have to wait for a controller, an animation or the player derives from the async base and
 * returns a routine. Private members hold the progress of a run and outlive it, so Process has to
 * reset what an earlier start left behind.
 */
#pragma once
// The camera, game-state and army actions: camera moves, the resources, level, cards, screen and
// building a lesson needs, the next battle's type and reward, and the first squads on the
// shelves.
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

// A forward declaration is enough for the shared_ptr member below; code that uses the ship needs
// its full header.
class Ship;

namespace Tutorial::Scenario::Actions {

using Tutorial::Actions::AsyncTutorialAction;
using Tutorial::Actions::SyncTutorialAction;

class EnsureCurrencyAction : public SyncTutorialAction {
public:
    ::ResourceType ResourceType = ::ResourceType::Logs;
    // A floor, not an amount to add: a larger balance is kept.
    int RequiredResourceCount = 0;

protected:
    void Process(TutorialExecutor& executor) override;
};

class EnsureSelectedScreenAction : public AsyncTutorialAction {
public:
    // Compared with the strip's current index first, so the screen is not set again when it is
    // already the right one.
    int RequiredScreenIndex = 0;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class SetGameBattleTypeAction : public SyncTutorialAction {
public:
    ::GameType GameType = ::GameType::Usual;
    // Stored along with the type at each start, so leaving it at 0 overwrites an earlier index
    // with 0.
    int CampaignIndex = 0;

protected:
    void Process(TutorialExecutor& executor) override;
};

class EnsureLevelAction : public SyncTutorialAction {
public:
    // Also the name of the experience table row that is read. A player already at this level or
    // higher is left unchanged.
    int Level = 0;

protected:
    void Process(TutorialExecutor& executor) override;
};

class SetRewardTypeAction : public SyncTutorialAction {
public:
    ::RewardType RewardType = ::RewardType::Usual;

protected:
    void Process(TutorialExecutor& executor) override;
};

class AddedUnitsInShipAction : public AsyncTutorialAction {
public:
    // Where the hand starts its drag when AllUnits is off; it plays no part in deciding whether
    // the squads are right.
    std::optional<std::string> UnitId;
    // When true, one added squad of whatever type completes the action; when false, the ship must
    // hold at least two pirates.
    bool AllUnits = false;

    // Called for every squad put into the watched ship.
    void VerifyAddedUnit(UnitType unitType);

protected:
    engine::Routine Process(TutorialExecutor& executor) override;

private:
    // Set by VerifyAddedUnit and polled each frame by Process, which is how the ship's event ends
    // the wait.
    bool _correctUnit = false;
    // The ship being watched, taken from the first ship place at each start. It stays held after
    // the run, until the next start replaces it.
    std::shared_ptr<Ship> _currentShip;
};

class SelectUnitAction : public AsyncTutorialAction {
public:
    // A member name or number, read when the action starts.
    std::optional<std::string> unitType;
    // Must equal the squad's level exactly; a higher level does not match.
    int unitLevel = 0;

    // Exact member name or number; anything else is BoneHound.
    static UnitType ParseUnitType(const std::optional<std::string>& text);

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class EnsureActivateLevelRewardAction : public AsyncTutorialAction {
public:

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class EnsureUnitToCardCollectionAction : public AsyncTutorialAction {
public:
    UnitType RequiredUnitType = UnitType::BoneHound;
    // The total the player should own, counting cards already in the list.
    int RequiredCount = 0;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class EnsureSelectedBuildingAction : public AsyncTutorialAction {
public:
    ::BuildingType BuildingType = ::BuildingType::TownHall;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class RotateCameraAction : public AsyncTutorialAction {
public:

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class AnimatedMoveCameraAction : public AsyncTutorialAction {
public:
    float RequiredAngle = 0.0f;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class AnimateCameraAction : public AsyncTutorialAction {
public:
    float Angle = 0.0f;
    float Zoom = 0.0f;
    engine::Vector3 FocusPosition = engine::Vector3::zero();
    float Speed = 1.0f;
    // Decides only whether the animation is waited for; CompleteAction runs in both cases.
    bool WaitCompletion = false;
    // Null means no follow-up. Otherwise this action is not done until that step is.
    std::shared_ptr<TutorialStep> CompleteAction;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

// No step key holds these three.
class AddedUnitsInBarrackAction : public AsyncTutorialAction {
public:
    UnitType RequiredUnitType = UnitType::BoneHound;
    std::optional<std::string> UnitId;

    // Subscribed to nothing.
    void VerifyAddedUnit(UnitType unitType) { _correctUnit = unitType == RequiredUnitType; }

protected:
    engine::Routine Process(TutorialExecutor& executor) override;

private:
    bool _correctUnit = false;
};

class EnsureAbsenceCardsAction : public AsyncTutorialAction {
public:

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class EnsureUnitToUnitCollectionAction : public AsyncTutorialAction {
public:
    UnitType RequiredUnitType = UnitType::BoneHound;
    int RequiredCount = 0;
    int RequiredLevel = 0;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

}  // namespace Tutorial::Scenario::Actions
