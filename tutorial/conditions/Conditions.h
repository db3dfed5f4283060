/*
 * Each record pairs public settings with an IsSatisfied that compares them with the live game.
 * ScenarioCondition holds these records by key, and OrCondition points back to ScenarioCondition,
 * so conditions can nest. Except for the object reference in ActivityObjectCondition, they store
 * no results, so each test reads the state anew.
 */
#pragma once
// The condition records: each tests one piece of game state when asked and changes nothing
// (except that a won battle stops the drag hand).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/GameType.h"
#include "foundation/enums/UnitType.h"
#include "foundation/tutorial/TutorialId.h"
#include "tutorial/StepList.h"
#include "tutorial/conditions/ICondition.h"

namespace engine {
class GameObject;
}

namespace Tutorial::Conditions {

class CardCountCondition : public ICondition {
public:
    // The collection must hold more cards than this, not just as many.
    int RequiredCardCount = 0;
    UnitType RequiredUnitType = UnitType::BoneHound;  // carried, not tested
    bool IsSatisfied() override;
};

class ShipCountCondition : public ICondition {
public:
    // A minimum, so 5 guns satisfy a Count of 5.
    int Count = 0;
    bool IsSatisfied() override;
};

class BattleWinCondition : public ICondition {
public:
    bool IsSatisfied() override;
};

class CurrentSceneCondition : public ICondition {
public:
    std::optional<std::string> SceneName;
    bool IsSatisfied() override;
};

class CurrentScreenCondition : public ICondition {
public:
    int ScreenIndex = 0;
    // Without a screen strip the test is false, even when inverted.
    bool Invert = false;
    bool IsSatisfied() override;
};

class ActivityObjectCondition : public ICondition {
public:
    std::optional<std::string> ElementId;
    std::optional<std::string> SceneName;
    bool RequiredActivity = false;
    bool IsSatisfied() override;

private:
    // Filled by the first test that finds the element, so ElementId should not change afterwards.
    engine::Ref<engine::GameObject> _object;
};

class MissionCompleteCondition : public ICondition {
public:
    int RequiredMissionIndex = 0;
    bool IsSatisfied() override;
};

class LaunchedMissionCondition : public ICondition {
public:
    int RequiredMissionIndex = 0;
    bool IsSatisfied() override;
};

class TutorialCompletedCondition : public ICondition {
public:
    std::optional<::TutorialId> TutorialId;
    bool IsSatisfied() override;
};

class BuildingCountAndLevelCondition : public ICondition {
public:
    ::BuildingType BuildingType = ::BuildingType::TownHall;
    int Level = 0;
    bool IsSatisfied() override;
};

class GameTypeCondition : public ICondition {
public:
    // Invalid matches any game type, as -1 below matches any map.
    GameType SavedGameType = GameType::Invalid;
    int CampaignMapIndex = -1;
    bool IsSatisfied() override;
};

class BattleCondition : public ICondition {
public:
    // Both flags must match, so the defaults hold only while a battle is neither started nor over,
    // which includes having no battle manager.
    bool Started = false;
    bool Over = false;
    bool IsSatisfied() override;
};

class OrCondition : public ICondition {
public:
    std::shared_ptr<ScenarioCondition> Condition1;
    std::shared_ptr<ScenarioCondition> Condition2;
    bool IsSatisfied() override;
};

// No key holds it.
class UnitCountCondition : public ICondition {
public:
    int RequiredUnitsCount = 0;
    bool IsSatisfied() override;
};

}  // namespace Tutorial::Conditions
