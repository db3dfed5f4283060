#pragma once
// The records of the actions the player sees and feels: the dialog bubble, the highlight, the
// input locks and the effects on named interface elements. Their keys are read here so every
// scenario file parses; what they do comes with the lessons that use them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/geometry/CustomVector2.h"
#include "tutorial/actions/TutorialAction.h"
#include "tutorial/highlights/DialogPlacement.h"
#include "tutorial/highlights/HighlightTypes.h"

namespace Tutorial::Scenario::Actions {

using Ids = std::vector<std::string>;
using Tutorial::Actions::NotActingAsyncAction;
using Tutorial::Actions::NotActingSyncAction;

class ShowDialogAction : public NotActingAsyncAction {
public:
    ShowDialogAction() : NotActingAsyncAction("ShowDialogAction") {}
    ::DialogPlacement Placement = ::DialogPlacement::BottomLeft;
    std::optional<std::string> Text;
    bool WaitClick = false;
};

class HideDialogAction : public NotActingSyncAction {
public:
    HideDialogAction() : NotActingSyncAction("HideDialogAction") {}
};

class ShowHighlightAction : public NotActingAsyncAction {
public:
    ShowHighlightAction() : NotActingAsyncAction("ShowHighlightAction") {}
    std::optional<std::string> ElementId;
    UI::Highlights::HighlightMode Mode = UI::Highlights::HighlightMode::Circle;
    bool WaitClick = false;
    bool WaitAppear = false;
    bool ProxyInputToScene = false;
    std::shared_ptr<Conditions::ScenarioCondition> Until;
    UI::Highlights::ArrowDirection Arrow = UI::Highlights::ArrowDirection::TopLeft;
    bool WithOffset = false;
    Utility::CustomVector2 OffsetSize;
    Utility::CustomVector2 OffsetPosition;
    bool UnlockDarker = false;
    bool Whiten = false;
    bool WithArrow = true;
    bool BlockInput = false;
};

class HideHighlightAction : public NotActingSyncAction {
public:
    HideHighlightAction() : NotActingSyncAction("HideHighlightAction") {}
};

class LockInputAction : public NotActingSyncAction {
public:
    LockInputAction() : NotActingSyncAction("LockInputAction") {}
    bool IsLocked = false;
};

class SetActiveObjectsAction : public NotActingAsyncAction {
public:
    SetActiveObjectsAction() : NotActingAsyncAction("SetActiveObjectsAction") {}
    std::optional<Ids> ElementsId;
    bool SetActive = false;
    std::optional<std::string> SceneName;
    bool WaitAppear = false;
};

class LockCameraAction : public NotActingAsyncAction {
public:
    LockCameraAction() : NotActingAsyncAction("LockCameraAction") {}
    bool Lock = false;
    std::optional<std::string> SceneName;
};

class BlockUIButtonsAction : public NotActingAsyncAction {
public:
    BlockUIButtonsAction() : NotActingAsyncAction("BlockUIButtonsAction") {}
    std::optional<Ids> ElementsId;
    bool WaitAppear = false;
    bool IsBlock = false;
    bool IsGray = false;
};

class ActivityObjectAction : public NotActingAsyncAction {
public:
    ActivityObjectAction() : NotActingAsyncAction("ActivityObjectAction") {}
    bool RequiredActivity = false;
    std::optional<std::string> ElementId;
};

class LockInputReceiversAction : public NotActingSyncAction {
public:
    LockInputReceiversAction() : NotActingSyncAction("LockInputReceiversAction") {}
    bool IsLocked = false;
};

class BlockHideDialogsAction : public NotActingSyncAction {
public:
    BlockHideDialogsAction() : NotActingSyncAction("BlockHideDialogsAction") {}
    bool IsLock = false;
};

class LockMoveToScreenAction : public NotActingAsyncAction {
public:
    LockMoveToScreenAction() : NotActingAsyncAction("LockMoveToScreenAction") {}
    bool IsLock = false;
};

class AnimatedElementArmyAction : public NotActingAsyncAction {
public:
    AnimatedElementArmyAction() : NotActingAsyncAction("AnimatedElementArmyAction") {}
    std::optional<std::string> ElementId;
};

class StopAnimatedElementAction : public NotActingAsyncAction {
public:
    StopAnimatedElementAction() : NotActingAsyncAction("StopAnimatedElementAction") {}
    std::optional<std::string> ElementId;
};

class AnimatedTHAction : public NotActingAsyncAction {
public:
    AnimatedTHAction() : NotActingAsyncAction("AnimatedTHAction") {}
    std::optional<std::string> ElementId;
    bool IsStart = true;
};

class LockCanvasInputAction : public NotActingSyncAction {
public:
    LockCanvasInputAction() : NotActingSyncAction("LockCanvasInputAction") {}
    bool IsLock = false;
};

class BlockCardInfoAction : public NotActingAsyncAction {
public:
    BlockCardInfoAction() : NotActingAsyncAction("BlockCardInfoAction") {}
    bool IsBlock = false;
};

class BlockShipUnitMenuAction : public NotActingAsyncAction {
public:
    BlockShipUnitMenuAction() : NotActingAsyncAction("BlockShipUnitMenuAction") {}
    bool IsBlock = false;
};

class BlockCardDragAction : public NotActingAsyncAction {
public:
    BlockCardDragAction() : NotActingAsyncAction("BlockCardDragAction") {}
    bool IsBlock = false;
    std::optional<std::string> ElementId;
};

// No step key holds it.
class BlockUnitMenuAction : public NotActingAsyncAction {
public:
    BlockUnitMenuAction() : NotActingAsyncAction("BlockUnitMenuAction") {}
    bool IsBlock = false;
};

}  // namespace Tutorial::Scenario::Actions
