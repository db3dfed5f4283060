#pragma once
// One step of a lesson: a bag of actions, one optional record per key, started together in a
// fixed order (whatever order the file wrote them in); the step is done when all are done.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tutorial/actions/FlowActions.h"
#include "tutorial/actions/GameActions.h"
#include "tutorial/actions/UiActions.h"

// Every step key with its record, in the order the actions start.
#define ATOLL_TUTORIAL_STEP_KEYS(X)                               \
    X(ShowDialog, ShowDialogAction)                               \
    X(HideDialog, HideDialogAction)                               \
    X(ShowHighlight, ShowHighlightAction)                         \
    X(HideHighlight, HideHighlightAction)                         \
    X(Wait, WaitAction)                                           \
    X(WaitScene, WaitSceneLoadedAction)                           \
    X(LoadScene, LoadSceneAction)                                 \
    X(Repeat, RepeatAction)                                       \
    X(PauseGame, PauseGameAction)                                 \
    X(LockInput, LockInputAction)                                 \
    X(EnsureCurrency, EnsureCurrencyAction)                       \
    X(EnsureSelectedScreen, EnsureSelectedScreenAction)           \
    X(SetGameBattleType, SetGameBattleTypeAction)                 \
    X(SetActiveObjects, SetActiveObjectsAction)                   \
    X(EnsureLevel, EnsureLevelAction)                             \
    X(SetRewardType, SetRewardTypeAction)                         \
    X(LockCamera, LockCameraAction)                               \
    X(AddedUnitsInShip, AddedUnitsInShipAction)                   \
    X(BlockUIButtons, BlockUIButtonsAction)                       \
    X(EnsureActivateLevelReward, EnsureActivateLevelRewardAction) \
    X(ActivityObject, ActivityObjectAction)                       \
    X(EnsureUnitToCardCollection, EnsureUnitToCardCollectionAction) \
    X(LockInputReceivers, LockInputReceiversAction)               \
    X(EnsureSelectedBuilding, EnsureSelectedBuildingAction)       \
    X(BlockHideDialogs, BlockHideDialogsAction)                   \
    X(CheckBattleEnd, CheckBattleEndAction)                       \
    X(LockMoveToScreen, LockMoveToScreenAction)                   \
    X(RotateCamera, RotateCameraAction)                           \
    X(WaitReloadTitanSkill, WaitReloadTitanSkillAction)           \
    X(SendDebugLog, SendDebugLogAction)                           \
    X(LockRepeat, LockRepeatAction)                               \
    X(AnimatedMoveCamera, AnimatedMoveCameraAction)               \
    X(AnimatedElementArmy, AnimatedElementArmyAction)             \
    X(StopAnimatedElement, StopAnimatedElementAction)             \
    X(AnimatedTH, AnimatedTHAction)                               \
    X(LockCanvasInput, LockCanvasInputAction)                     \
    X(While, WhileAction)                                         \
    X(If, IfAction)                                               \
    X(BlockCardInfo, BlockCardInfoAction)                         \
    X(BlockShipUnitMenu, BlockShipUnitMenuAction)                 \
    X(BlockCardDrag, BlockCardDragAction)                         \
    X(SelectUnit, SelectUnitAction)                               \
    X(CompleteTutorial, CompleteTutorialAction)                   \
    X(AnimateCamera, AnimateCameraAction)

namespace Tutorial::Scenario {

class TutorialStep {
public:
#define ATOLL_STEP_FIELD(key, record) std::shared_ptr<Actions::record> key;
    ATOLL_TUTORIAL_STEP_KEYS(ATOLL_STEP_FIELD)
#undef ATOLL_STEP_FIELD

    // One entry per key, in start order.
    struct Key {
        std::string_view name;
        std::shared_ptr<Tutorial::Actions::IScenarioAction> (*get)(const TutorialStep&);
    };
    static const std::vector<Key>& Keys();

    // Starts every present action in key order; `path` names this step in lines and errors
    // ("3", or "3.2" inside a step's nested list).
    void Execute(TutorialExecutor& executor, const std::string& path);
    // False before the first start; then whether every action of the last start is done.
    bool IsDone() const;
    bool Empty() const;

private:
    std::vector<std::shared_ptr<Tutorial::Actions::IScenarioAction>> _current;
    bool _started = false;
};

}  // namespace Tutorial::Scenario
