/*
 * Drives the interface during a lesson: dialogs, highlights, input locks, blocked or hidden
 * elements and small animations. Elements are found by id through a registry, often after a wait
 * for them to appear there. The locking and hiding actions read the old value, record an undo in
 * executor.Locks and only then make the change, so the undo restores what was there before. Undo
 * closures hold Refs and test them, so one that runs after its object is destroyed does nothing.
 * Waits for a tap on a dialog or highlight also end when the lesson that started them is no longer
 * current.
 */
#include "tutorial/actions/UiActions.h"

#include <functional>
#include <string>

#include "army/CardCollectionController.h"
#include "army/ShipInfo.h"
#include "army/SquadCard.h"
#include "army/SquadCardDraggable.h"
#include "army/UIUnitElementsInfo.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "foundation/camera/CameraController.h"
#include "foundation/input/KostilReceiver.h"
#include "foundation/input/TouchReceiver.h"
#include "foundation/layout/ComponentExtensions.h"
#include "tutorial/conditions/ScenarioCondition.h"
#include "tutorial/highlights/AnimatedTH.h"
#include "tutorial/highlights/DialogsController.h"
#include "tutorial/highlights/Highlighter.h"
#include "tutorial/highlights/IdMarker.h"
#include "tutorial/highlights/UiElementsRegistry.h"
#include "ui/ScreensScroll.h"

namespace Tutorial::Scenario::Actions {
namespace {

using Tutorial::Actions::WaitKind;
using Tutorial::Actions::WaitUntil;
using UI::Highlights::UiElementsRegistry;

std::string ElementWhat(const std::optional<std::string>& id) { return "the element '" + id.value_or("") + "'"; }

engine::Routine WaitForElement(TutorialExecutor& executor, const std::optional<std::string>& id,
                               const Tutorial::Actions::Place& place) {
    // Copies the id, because callers may pass a plain string whose temporary optional is gone
    // before the first frame of waiting.
    std::function<bool()> registered = [id] { return UiElementsRegistry::Have(id); };
    return WaitUntil(executor, WaitKind::Existence, ElementWhat(id), place, registered);
}

// Null when no marker is registered under the id, which can happen even after a wait if the
// element has left again, so callers test it.
engine::GameObject* ElementObject(const std::optional<std::string>& id) {
    UI::Highlights::IdMarker* marker = UiElementsRegistry::Get(id);
    return marker ? &marker->gameObject() : nullptr;
}

bool InScene(const std::optional<std::string>& name) {
    // The name must match exactly. An unset name matches no scene, so a wait on it does not end by
    // itself.
    return name && engine::SceneManager::GetActiveScene().name() == *name;
}

engine::Routine WaitForScene(TutorialExecutor& executor, const std::optional<std::string>& name,
                             const Tutorial::Actions::Place& place) {
    std::function<bool()> loaded = [name] { return InScene(name); };
    return WaitUntil(executor, WaitKind::Existence, "the scene \"" + name.value_or("") + "\"", place, loaded);
}

Quenth::CameraController* MainCameraController() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->GetComponentInParent<Quenth::CameraController>() : nullptr;
}

// The lesson that started an action is no longer the running one: its waits end quietly.
bool LessonGone(TutorialExecutor& executor, const Tutorial::Actions::Place& place) {
    // A place without an owner does not count as gone, so such an action keeps waiting for its own
    // event.
    return place.owner && executor.CurrentScenario().get() != place.owner;
}

// Removes a handler when the routine that added it ends, however it ends.
class Subscription {
public:
    explicit Subscription(std::function<void()> remove) : _remove(std::move(remove)) {}
    // A copy would run the removal twice, once for each destructor.
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() {
        if (_remove) _remove();
    }

private:
    std::function<void()> _remove;
};

// Replaces the material of the images found through the button; a null material takes the grey off
// again.
void SetGrey(engine::Button& button, const std::shared_ptr<engine::Material>& material) {
    ComponentExtensions::SetActionsInChildren<engine::Image>(button, [&](engine::Image& image) { image.material = material; });
}

}  // namespace

// Without WaitClick the dialog is shown and left open, and the action is done at once. With it,
// the action lasts until the dialog hides, whatever hid it, or the lesson changes.
engine::Routine ShowDialogAction::Process(TutorialExecutor& executor) {
    if (!DialogsController::InstanceExists()) {
        engine::Debug::LogError("[ShowDialog] there is no dialog layer to show '{0}' in", Text.value_or(""));
        co_return;
    }
    // Shared with the handler, so the flag outlives whichever of the routine and the handler goes
    // first.
    auto hidden = std::make_shared<bool>(false);
    DialogsController& dialogs = DialogsController::Instance();
    engine::Ref<DialogsController> dialogsRef(dialogs);
    std::optional<engine::EventToken> token;
    // Attached before Show, so a hide that follows immediately is not missed.
    if (WaitClick) token = dialogs.OnHide.Add([hidden] { *hidden = true; });
    dialogs.Show(Placement, Text.value_or(""), WaitClick);
    if (!WaitClick) co_return;
    Subscription unsubscribe([dialogsRef, token] {
        if (dialogsRef) dialogsRef->OnHide.Remove(*token);
    });
    const Tutorial::Actions::Place place = StartedAt();
    std::function<bool()> done = [hidden, &executor, place] { return *hidden || LessonGone(executor, place); };
    engine::Routine wait = WaitUntil(executor, WaitKind::Player, "a tap on the dialog", place, done);
    co_await std::move(wait);
}

void HideDialogAction::Process(TutorialExecutor&) {
    if (DialogsController::InstanceExists()) DialogsController::Instance().Hide();
}

void BlockHideDialogsAction::Process(TutorialExecutor& executor) {
    engine::Ref<TutorialExecutor> owner(executor);
    // Read before the switch below; read later, the undo would put back the lesson's own setting.
    const bool before = executor.IsLockHideDialog;
    executor.Locks.Record(executor.GetInstanceID(), "IsLockHideDialog", [owner, before] {
        if (owner) owner->IsLockHideDialog = before;
    });
    executor.IsLockHideDialog = IsLock;
}

// Shows the highlight and then waits for up to two things in turn: the tap if WaitClick is set,
// then the Until condition if there is one. With neither it ends at once. The highlight is not
// cleared here in any case; that is left to HideHighlightAction or other code.
engine::Routine ShowHighlightAction::Process(TutorialExecutor& executor) {
    using UI::Highlights::Highlighter;
    const std::optional<std::string> id = ElementId;
    engine::Debug::Log("[TUTOR] Highlight " + id.value_or(""));
    const Tutorial::Actions::Place place = StartedAt();
    if (WaitAppear) {
        engine::Routine appear = WaitForElement(executor, id, place);
        co_await std::move(appear);
    }
    if (!Highlighter::InstanceExists()) {
        engine::Debug::LogError("[ShowHighlight] there is no highlighter for '{0}'", id.value_or(""));
        co_return;
    }
    Highlighter& highlighter = Highlighter::Instance();
    engine::Ref<Highlighter> highlighterRef(highlighter);
    const Utility::CustomVector2 none;
    // Size and position are replaced by a default vector when WithOffset is off, so values left in
    // those fields have no effect.
    highlighter.Highlight(id, Mode, WaitAppear, ProxyInputToScene, WithArrow, BlockInput, Arrow, Whiten, UnlockDarker,
                          WithOffset, WithOffset ? OffsetSize : none, WithOffset ? OffsetPosition : none);
    if (WaitClick) {
        auto clicked = std::make_shared<bool>(false);
        const engine::EventToken token = highlighter.AddClicked([clicked] { *clicked = true; });
        // Scoped to this block, so the tap handler is removed before the wait for the condition
        // begins.
        Subscription unsubscribe([highlighterRef, token] {
            if (highlighterRef) highlighterRef->RemoveClicked(token);
        });
        std::function<bool()> done = [clicked, &executor, place] { return *clicked || LessonGone(executor, place); };
        engine::Routine click = WaitUntil(executor, WaitKind::Player, "a tap on " + ElementWhat(id), place, done);
        co_await std::move(click);
    }
    // The copy is captured by the test and keeps the condition alive while it is polled. A
    // condition that already holds ends the action without waiting a frame.
    if (std::shared_ptr<Conditions::ScenarioCondition> until = Until) {
        std::function<bool()> holds = [until, &executor, place] { return until->IsSatisfied() || LessonGone(executor, place); };
        engine::Routine wait = WaitUntil(executor, WaitKind::Player, "the highlight's condition", place, holds);
        co_await std::move(wait);
    }
}

void HideHighlightAction::Process(TutorialExecutor&) {
    if (UI::Highlights::Highlighter::InstanceExists()) UI::Highlights::Highlighter::Instance().Clear();
}

void LockInputAction::Process(TutorialExecutor& executor) {
    // Kept between starts so that an unlock reaches the same event system that the lock switched
    // off; it is looked up again only when the reference is empty.
    static engine::Ref<engine::EventSystem> cached;
    if (!cached) cached = engine::EventSystem::current();
    engine::EventSystem* events = cached.Get();
    if (!events) {
        engine::Debug::LogError("[LockInput] there is no interface event system");
        return;
    }
    engine::Ref<engine::EventSystem> ref(events);
    const bool before = events->enabled();
    // Hard: no lesson may leave the whole interface deaf once it ends.
    executor.Locks.Record(events->GetInstanceID(), "event system", [ref, before] {
        if (ref) ref->SetEnabled(before);
    }, TutorialLocks::Kind::Hard, executor.LockOwner());
    // The flag is inverted: locking means disabling the event system.
    events->SetEnabled(!IsLocked);
}

namespace {

// A template because the two receiver types are used through the same LockInput and SetLockInput
// calls. The caller must have checked that the instance exists.
template <class R>
void LockReceiver(TutorialExecutor& executor, R& receiver, bool locked) {
    engine::Ref<R> ref(receiver);
    const bool before = receiver.LockInput();
    executor.Locks.Record(receiver.GetInstanceID(), "touch receiver", [ref, before] {
        if (ref) ref->SetLockInput(before);
    });
    receiver.SetLockInput(locked);
}

}  // namespace

// Locks one receiver, not both: KostilReceiver is used only when there is no TouchReceiver. Lock
// and unlock therefore reach the same one only while the same receivers exist.
void LockInputReceiversAction::Process(TutorialExecutor& executor) {
    if (Quenth::TouchReceiver::InstanceExists())
        LockReceiver(executor, Quenth::TouchReceiver::Instance(), IsLocked);
    else if (Quenth::KostilReceiver::InstanceExists())
        LockReceiver(executor, Quenth::KostilReceiver::Instance(), IsLocked);
    else
        engine::Debug::LogError("[LockInputReceiversAction] TouchReceiver and KostilReceiver == null");
}

// Works through an image that the executor holds: as a raycast target it takes the touches, so
// IsLock is assigned directly here and not inverted.
void LockCanvasInputAction::Process(TutorialExecutor& executor) {
    engine::Image* locker = executor.LockerInput.Get();
    if (!locker) {
        engine::Debug::LogError("[LockCanvasInput] the executor has no input locker");
        return;
    }
    engine::Ref<engine::Image> ref(locker);
    const bool before = locker->raycastTarget;
    executor.Locks.Record(locker->GetInstanceID(), "canvas locker", [ref, before] {
        if (ref) ref->raycastTarget = before;
    }, TutorialLocks::Kind::Hard, executor.LockOwner());
    locker->raycastTarget = IsLock;
}

engine::Routine LockCameraAction::Process(TutorialExecutor& executor) {
    engine::Routine scene = WaitForScene(executor, SceneName, StartedAt());
    co_await std::move(scene);
    // Looked up after the scene wait, because the camera of the previous scene would be the wrong
    // one to lock.
    Quenth::CameraController* controller = MainCameraController();
    if (!controller) {
        engine::Debug::LogError("[LockCamera] no camera controller in \"{0}\"", SceneName.value_or(""));
        co_return;
    }
    engine::Ref<Quenth::CameraController> ref(controller);
    const bool before = controller->IgnorePlayerInput;
    executor.Locks.Record(controller->GetInstanceID(), "camera input", [ref, before] {
        if (ref) ref->IgnorePlayerInput = before;
    });
    controller->IgnorePlayerInput = Lock;
}

namespace {

// Waits for the component in `slot`, then switches its `flag`, recorded under `what`.
template <class T>
engine::Routine SwitchSlotFlag(TutorialExecutor& executor, engine::Ref<T> TutorialExecutor::*slot, bool T::*flag, bool value,
                               std::string slotName, std::string what, Tutorial::Actions::Place place) {
    // Three callers share this routine and differ only in the slot and the bool member they name.
    // The strings and the place are taken by value because they must last through the wait.
    engine::Ref<TutorialExecutor> owner(executor);
    std::function<bool()> filled = [owner, slot] { return owner && static_cast<bool>((*owner).*slot); };
    engine::Routine wait = WaitUntil(executor, WaitKind::Existence, slotName, place, filled);
    co_await std::move(wait);
    T* component = (executor.*slot).Get();
    engine::Ref<T> ref(component);
    const bool before = component->*flag;
    executor.Locks.Record(component->GetInstanceID(), what, [ref, flag, before] {
        // The member pointer is applied to the live component at undo time, so no address inside
        // it is kept that could dangle.
        if (ref) ref.Get()->*flag = before;
    });
    component->*flag = value;
}

}  // namespace

// Returns the shared routine instead of being a coroutine itself; the setting is copied at the
// call, so changing IsLock during the wait has no effect.
engine::Routine LockMoveToScreenAction::Process(TutorialExecutor& executor) {
    return SwitchSlotFlag(executor, &TutorialExecutor::ScreensScroll, &::ScreensScroll::IsLockMove, IsLock, "the screen strip",
                          "strip move lock", StartedAt());
}

engine::Routine BlockCardInfoAction::Process(TutorialExecutor& executor) {
    return SwitchSlotFlag(executor, &TutorialExecutor::CardCollectionController, &::CardCollectionController::isBlockClick,
                          IsBlock, "the card list", "card info block", StartedAt());
}

engine::Routine BlockShipUnitMenuAction::Process(TutorialExecutor& executor) {
    return SwitchSlotFlag(executor, &TutorialExecutor::ShipInfo, &::ShipInfo::isBlockClick, IsBlock, "the ship shelves",
                          "shelf menu block", StartedAt());
}

// Does not wait for the card: it must be registered already, otherwise the error is logged and the
// action still ends as done.
engine::Routine BlockCardDragAction::Process(TutorialExecutor& executor) {
    engine::GameObject* element = ElementObject(ElementId);
    SquadCardDraggable* card = element ? element->GetComponent<SquadCardDraggable>() : nullptr;
    if (!card) {
        engine::Debug::LogError("[BlockCardDrag] Card with ID: '" + ElementId.value_or("") + "' not found!");
        co_return;
    }
    engine::Ref<SquadCardDraggable> ref(card);
    const bool before = card->enabled();
    executor.Locks.Record(card->GetInstanceID(), "card drag", [ref, before] {
        if (ref) ref->SetEnabled(before);
    });
    card->SetEnabled(!IsBlock);
}

// Blocks or unblocks each listed element through the first component found, in the order button,
// toggle, image. An object with both a button and an image is therefore treated as a button, and
// its image stays a raycast target.
engine::Routine BlockUIButtonsAction::Process(TutorialExecutor& executor) {
    // A local copy, since the loop can pause for many frames; an unset list becomes an empty one
    // and nothing happens.
    const Ids ids = ElementsId.value_or(Ids{});
    for (const std::string& id : ids) {
        if (WaitAppear) {
            engine::Routine appear = WaitForElement(executor, id, StartedAt());
            co_await std::move(appear);
        }
        engine::GameObject* element = ElementObject(id);
        if (!element) {
            engine::Debug::LogError("[Tutorial BlockUIButtonAction] Element '" + id + "' not found!");
            // One missing element does not stop the rest of the list from being handled.
            continue;
        }
        if (engine::Button* button = element->GetComponent<engine::Button>()) {
            engine::Ref<engine::Button> ref(button);
            const bool before = button->enabled();
            // What the images wore before any greying, so the put-back leaves them as found.
            executor.Locks.Record(button->GetInstanceID(), "button", [ref, before] {
                if (!ref) return;
                ref->SetEnabled(before);
                SetGrey(*ref, nullptr);
            });
            button->SetEnabled(!IsBlock);
            auto& list = executor.blockedButtons;
            // Removing the button before it may be added again keeps it in the list once however
            // often it is blocked, and is also what takes it out when unblocking.
            std::erase_if(list, [&](const engine::Ref<engine::Button>& b) { return b.Get() == button; });
            if (IsBlock) {
                list.push_back(ref);
                // Greying is optional when blocking, but unblocking clears the material whether or
                // not this action set IsGray.
                if (IsGray) SetGrey(*button, executor.grayscaleMat);
            } else {
                SetGrey(*button, nullptr);
            }
        } else if (engine::Toggle* toggle = element->GetComponent<engine::Toggle>()) {
            engine::Ref<engine::Toggle> ref(toggle);
            const bool before = toggle->enabled();
            executor.Locks.Record(toggle->GetInstanceID(), "toggle", [ref, before] {
                if (ref) ref->SetEnabled(before);
            });
            toggle->SetEnabled(!IsBlock);
            auto& list = executor.blockedToggles;
            std::erase_if(list, [&](const engine::Ref<engine::Toggle>& t) { return t.Get() == toggle; });
            if (IsBlock) list.push_back(ref);
        } else if (engine::Image* image = element->GetComponent<engine::Image>()) {
            engine::Ref<engine::Image> ref(image);
            const bool before = image->raycastTarget;
            executor.Locks.Record(image->GetInstanceID(), "image raycast", [ref, before] {
                if (ref) ref->raycastTarget = before;
            });
            image->raycastTarget = !IsBlock;
            auto& list = executor.blockedImages;
            std::erase_if(list, [&](const engine::Ref<engine::Image>& i) { return i.Get() == image; });
            if (IsBlock) list.push_back(ref);
        } else {
            engine::Debug::LogError("[Tutorial BlockUIButtonAction] '" + id + "' does not contain component Button or Toggle!");
        }
    }
}

// Hides or shows the listed elements one after another, so an element that is waited for delays
// those behind it. Hiding keeps a handle under "hidden " plus the id: hiding "shop" stores "hidden
// shop", and a later action that shows "shop" finds the object by that key.
engine::Routine SetActiveObjectsAction::Process(TutorialExecutor& executor) {
    engine::Routine scene = WaitForScene(executor, SceneName, StartedAt());
    co_await std::move(scene);
    const Ids ids = ElementsId.value_or(Ids{});
    for (const std::string& id : ids) {
        const std::string key = "hidden " + id;
        // Shown again: an element this action hid has left the registry, so it is found here.
        if (SetActive) {
            if (engine::GameObject* hidden = executor.Locks.Kept(key)) {
                hidden->SetActive(true);
                // The element is visible again, so both the handle and the recorded undo are
                // dropped; otherwise the undo could later change it once more.
                executor.Locks.Drop(key);
                executor.Locks.Forget(hidden->GetInstanceID(), "active");
                continue;
            }
        }
        if (WaitAppear) {
            std::function<bool()> registered = [id] { return UiElementsRegistry::Have(id); };
            TutorialStallGuard::Ticket ticket;
            // Polls at the end of the frame, unlike WaitUntil, which resumes on the next one. The
            // ticket is opened at the first miss only, so an element already present opens none.
            while (!registered()) {
                if (!ticket.open()) ticket = executor.OpenWait(WaitKind::Existence, ElementWhat(id), StartedAt());
                co_await engine::EndOfFrame();
            }
        }
        engine::GameObject* element = ElementObject(id);
        if (!element) {
            // A missing element costs one frame and is passed over without an error.
            co_await engine::NextFrame();
            continue;
        }
        engine::Ref<engine::GameObject> ref(element);
        const bool before = element->activeSelf();
        executor.Locks.Record(element->GetInstanceID(), "active", [ref, before] {
            if (ref) ref->SetActive(before);
        });
        element->SetActive(SetActive);
        // Only a hidden element needs a handle, because a visible one can still be found through
        // the registry.
        if (!SetActive) executor.Locks.Keep(key, *element);
    }
}

// Waits until the element's activity equals RequiredActivity; it does not change the activity
// itself.
engine::Routine ActivityObjectAction::Process(TutorialExecutor& executor) {
    // The object is remembered across starts, so a later run can still watch it after it has been
    // switched off and can no longer be found by id.
    if (!_object) {
        engine::Routine appear = WaitForElement(executor, ElementId, StartedAt());
        co_await std::move(appear);
        _object = ElementObject(ElementId);
    }
    engine::Ref<engine::GameObject> object = _object;
    const bool required = RequiredActivity;
    // A destroyed object ends the wait. The state in the hierarchy is tested, so hiding a parent
    // counts as hiding the element.
    std::function<bool()> equal = [object, required] { return !object || object->activeInHierarchy() == required; };
    engine::Routine wait = WaitUntil(executor, WaitKind::Player, ElementWhat(ElementId) + " to change", StartedAt(), equal);
    co_await std::move(wait);
}

// Adds a pulsing glow beside the attack icon of a card. The glow is stored under "glow " plus the
// element id, which is how StopAnimatedElementAction finds it again.
engine::Routine AnimatedElementArmyAction::Process(TutorialExecutor& executor) {
    engine::Routine appear = WaitForElement(executor, ElementId, StartedAt());
    co_await std::move(appear);
    engine::GameObject* element = ElementObject(ElementId);
    SquadCard* card = element ? element->GetComponent<SquadCard>() : nullptr;
    UI::UIUnitElementsInfo* info = card ? card->UIUnitElementsInfo() : nullptr;
    engine::Image* icon = info ? info->AttackElement() : nullptr;
    // A missing link anywhere from element to icon, or no glow template, ends the action quietly
    // as done.
    if (!icon || !executor.GlowTemplate) co_return;
    const std::string key = "glow " + ElementId.value_or("");
    // A glow left by an earlier start is destroyed first, so the icon does not gather several.
    if (engine::GameObject* old = executor.Locks.Kept(key)) engine::Destroy(*old);
    engine::Transform* parent = icon->transform().parent();
    engine::GameObject& glow =
        engine::Instantiate(executor.GlowTemplate, icon->transform().position(), engine::Quaternion::identity(), parent);
    // Makes the glow the first child of the icon's parent, ahead of the icon in sibling order.
    glow.transform().SetSiblingIndex(0);
    engine::tween::PunchScale(glow.transform(), engine::Vector3(1.15f, 1.15f, 1.15f), 1.0f, 3, 1.0f).SetLoops(-1);
    engine::Ref<engine::GameObject> ref(glow);
    executor.Locks.Keep(key, glow);
    executor.Locks.Record(glow.GetInstanceID(), "glow", [ref] {
        if (!ref) return;
        // The tween loops, so it is killed before the transform it scales is destroyed.
        engine::tween::KillAll(ref->transform());
        engine::Destroy(*ref);
    });
}

// Undoes AnimatedElementArmyAction before the lesson ends. It waits for the element first, even
// though the glow itself is found by key.
engine::Routine StopAnimatedElementAction::Process(TutorialExecutor& executor) {
    engine::Routine appear = WaitForElement(executor, ElementId, StartedAt());
    co_await std::move(appear);
    // Only the glow made for this element goes; a card without one loses nothing.
    const std::string key = "glow " + ElementId.value_or("");
    engine::GameObject* glow = executor.Locks.Kept(key);
    if (!glow) co_return;
    // Uses the glow's instance id, so it comes before the destruction; with the record gone, the
    // undo has no glow left to remove.
    executor.Locks.Forget(glow->GetInstanceID(), "glow");
    executor.Locks.Drop(key);
    engine::tween::KillAll(glow->transform());
    engine::Destroy(*glow);
}

engine::Routine AnimatedTHAction::Process(TutorialExecutor& executor) {
    engine::Routine appear = WaitForElement(executor, ElementId, StartedAt());
    co_await std::move(appear);
    engine::GameObject* element = ElementObject(ElementId);
    Tutorial::AnimatedTH* marker = element ? element->GetComponent<Tutorial::AnimatedTH>() : nullptr;
    if (!marker) co_return;
    engine::Ref<Tutorial::AnimatedTH> ref(marker);
    if (IsStart) {
        // The undo here is to stop the arrow, not to restore an earlier state, so an arrow that
        // was already moving is stopped as well.
        executor.Locks.Record(marker->GetInstanceID(), "bobbing arrow", [ref] {
            if (ref) ref->Stop();
        });
        marker->StartAnimation();
    } else {
        marker->Stop();
        // Once the arrow is stopped the recorded undo has nothing left to do.
        executor.Locks.Forget(marker->GetInstanceID(), "bobbing arrow");
    }
}

engine::Routine BlockUnitMenuAction::Process(TutorialExecutor&) { co_await engine::NextFrame(); }

}  // namespace Tutorial::Scenario::Actions
