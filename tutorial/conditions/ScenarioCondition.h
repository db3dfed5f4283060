#pragma once
// A condition made of up to thirteen conditions, one per key: it holds when every present one
// holds (an empty record holds). They are tested in a fixed order, cheap ones first, and the
// test stops at the first that fails.
#include <memory>
#include <string_view>
#include <vector>

#include "tutorial/conditions/Conditions.h"

// Every condition key with its record, in test order.
#define ATOLL_TUTORIAL_CONDITION_KEYS(X)                     \
    X(CardCount, CardCountCondition)                         \
    X(ShipCount, ShipCountCondition)                         \
    X(BattleWin, BattleWinCondition)                         \
    X(CurrentScene, CurrentSceneCondition)                   \
    X(CurrentScreen, CurrentScreenCondition)                 \
    X(ActivityObject, ActivityObjectCondition)               \
    X(MissionComplete, MissionCompleteCondition)             \
    X(LaunchedMission, LaunchedMissionCondition)             \
    X(TutorialCompleted, TutorialCompletedCondition)         \
    X(BuildingCountAndLevel, BuildingCountAndLevelCondition) \
    X(GameType, GameTypeCondition)                           \
    X(Battle, BattleCondition)                               \
    X(Or, OrCondition)

namespace Tutorial::Conditions {

class ScenarioCondition : public ICondition {
public:
#define ATOLL_CONDITION_FIELD(key, record) std::shared_ptr<record> key;
    ATOLL_TUTORIAL_CONDITION_KEYS(ATOLL_CONDITION_FIELD)
#undef ATOLL_CONDITION_FIELD

    struct Key {
        std::string_view name;
        std::shared_ptr<ICondition> (*get)(const ScenarioCondition&);
    };
    static const std::vector<Key>& Keys();

    // The list of present conditions is built at the first test and kept.
    bool IsSatisfied() override;

private:
    std::vector<std::shared_ptr<ICondition>> _conditions;
    bool _built = false;
};

// The test, with a condition that cannot be read this frame counting as not holding (logged);
// callers that wait ask again on a later frame.
bool HoldsNow(ScenarioCondition& condition);

}  // namespace Tutorial::Conditions
