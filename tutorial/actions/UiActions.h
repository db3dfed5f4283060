/*
 * Declares scenario steps as plain records: public fields hold the settings, and a protected
 * Process override carries them out against the executor it is handed. A step derived from
 * SyncTutorialAction returns nothing, so it has no routine to suspend in; one derived from
 * AsyncTutorialAction returns an engine::Routine, which lets it wait. Names of elements and scenes
 * are optional, so a record can tell an absent name from an empty one. Apart from
 * ActivityObjectAction, which also keeps an object reference, these classes declare only settings.
 */
#pragma once
// The actions the player sees and feels: the dialog bubble, the highlight, the input locks and
// the effects on named interface elements. Each records in the executor's locks what it
// switched, so the tutorial can always give it back.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "foundation/geometry/CustomVector2.h"
#include "tutorial/actions/TutorialAction.h"
#include "tutorial/highlights/DialogPlacement.h"
#include "tutorial/highlights/HighlightTypes.h"

namespace Tutorial::Scenario::Actions {

using Ids = std::vector<std::string>;
using Tutorial::Actions::AsyncTutorialAction;
using Tutorial::Actions::SyncTutorialAction;

class ShowDialogAction : public AsyncTutorialAction {
public:
    ::DialogPlacement Placement = ::DialogPlacement::BottomLeft;
    // No text is a separate state from an empty string, so the optional has to be tested before it
    // is read.
    std::optional<std::string> Text;
    bool WaitClick = false;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

// Has no settings, so a record cannot say which dialog it means; Process has only the executor to
// go by.
class HideDialogAction : public SyncTutorialAction {
public:

protected:
    void Process(TutorialExecutor& executor) override;
};

class ShowHighlightAction : public AsyncTutorialAction {
public:
    std::optional<std::string> ElementId;
    UI::Highlights::HighlightMode Mode = UI::Highlights::HighlightMode::Circle;
    bool WaitClick = false;
    bool WaitAppear = false;
    bool ProxyInputToScene = false;
    // Null when the record sets no condition. ScenarioCondition collects its parts at its first
    // test, so keys set on it after that are ignored.
    std::shared_ptr<Conditions::ScenarioCondition> Until;
    UI::Highlights::ArrowDirection Arrow = UI::Highlights::ArrowDirection::TopLeft;
    bool WithOffset = false;
    // Neither offset has an initialiser here, so the starting values come from CustomVector2's own
    // default constructor.
    Utility::CustomVector2 OffsetSize;
    Utility::CustomVector2 OffsetPosition;
    bool UnlockDarker = false;
    bool Whiten = false;
    // Starts true, unlike the other switches of this record, so a highlight without an arrow has
    // to turn it off.
    bool WithArrow = true;
    bool BlockInput = false;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class HideHighlightAction : public SyncTutorialAction {
public:

protected:
    void Process(TutorialExecutor& executor) override;
};

class LockInputAction : public SyncTutorialAction {
public:
    // Starts false, so a record left at its defaults carries the unlocked state and a lock must be
    // asked for.
    bool IsLocked = false;

protected:
    void Process(TutorialExecutor& executor) override;
};

class SetActiveObjectsAction : public AsyncTutorialAction {
public:
    std::optional<Ids> ElementsId;
    // A record that only lists ids carries false here; switching objects on takes an explicit
    // true.
    bool SetActive = false;
    std::optional<std::string> SceneName;
    bool WaitAppear = false;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class LockCameraAction : public AsyncTutorialAction {
public:
    bool Lock = false;
    std::optional<std::string> SceneName;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class BlockUIButtonsAction : public AsyncTutorialAction {
public:
    std::optional<Ids> ElementsId;
    bool WaitAppear = false;
    bool IsBlock = false;
    // Held apart from IsBlock, so the two can be set in any combination.
    bool IsGray = false;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class ActivityObjectAction : public AsyncTutorialAction {
public:
    bool RequiredActivity = false;
    // To be set before the first start, because the object found then is kept.
    std::optional<std::string> ElementId;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;

private:
    // Found at the first start, kept until destroyed.
    engine::Ref<engine::GameObject> _object;
};

class LockInputReceiversAction : public SyncTutorialAction {
public:
    bool IsLocked = false;

protected:
    void Process(TutorialExecutor& executor) override;
};

class BlockHideDialogsAction : public SyncTutorialAction {
public:
    bool IsLock = false;

protected:
    void Process(TutorialExecutor& executor) override;
};

class LockMoveToScreenAction : public AsyncTutorialAction {
public:
    bool IsLock = false;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class AnimatedElementArmyAction : public AsyncTutorialAction {
public:
    std::optional<std::string> ElementId;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class StopAnimatedElementAction : public AsyncTutorialAction {
public:
    std::optional<std::string> ElementId;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class AnimatedTHAction : public AsyncTutorialAction {
public:
    std::optional<std::string> ElementId;
    // Starts true, so a stop needs an explicit false.
    bool IsStart = true;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class LockCanvasInputAction : public SyncTutorialAction {
public:
    bool IsLock = false;

protected:
    void Process(TutorialExecutor& executor) override;
};

class BlockCardInfoAction : public AsyncTutorialAction {
public:
    bool IsBlock = false;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class BlockShipUnitMenuAction : public AsyncTutorialAction {
public:
    bool IsBlock = false;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

class BlockCardDragAction : public AsyncTutorialAction {
public:
    bool IsBlock = false;
    // Optional, so a record can set IsBlock without naming an element.
    std::optional<std::string> ElementId;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

// No step key holds it.
class BlockUnitMenuAction : public AsyncTutorialAction {
public:
    bool IsBlock = false;

protected:
    engine::Routine Process(TutorialExecutor& executor) override;
};

}  // namespace Tutorial::Scenario::Actions
