/*
 * Loops a hand between two rects to demonstrate a drag. Each ShowDrag method picks its pair of
 * rects, moves the ends that depend on the current screen, and passes them to Play, which replaces
 * any running loop. _sequence is the state they share: the kill callback compares it with its own
 * sequence to tell a stop, which hides the hand, from a replacement, which must not.
 */
#include "tutorial/highlights/DragPointer.h"

#include "army/ShipInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tutorial/highlights/IdMarker.h"
#include "tutorial/highlights/UiElementsRegistry.h"

namespace UI::Highlights {

void DragPointer::Awake() {
    Singleton<DragPointer>::Awake();
    if (IsDuplicate()) return;
    gameObject().SetActive(false);
}

bool DragPointer::MoveToElement(engine::RectTransform& rect, const std::optional<std::string>& id) {
    IdMarker* marker = UiElementsRegistry::Get(id);
    // A marker that has no RectTransform counts as not found too, and `rect` then stays where it
    // was.
    engine::RectTransform* element = marker ? marker->Rect() : nullptr;
    if (!element) {
        engine::Debug::LogError("[DragPointer] '" + id.value_or("") + "' not found");
        return false;
    }
    rect.SetPosition(element->position());
    return true;
}

void DragPointer::ShowDragToUp(const std::optional<std::string>& id) {
    engine::RectTransform* from = _rectBottomToShop.Get();
    engine::RectTransform* to = _rectTopToShip.Get();
    if (!from || !to) return;
    MoveToElement(*from, id);
    if (TutorialExecutor::InstanceExists())
        if (::ShipInfo* shelves = TutorialExecutor::Instance().ShipInfo.Get()) {
            const engine::Vector2 slot = shelves->GetPositionToTutorial();
            // Only x and y come from the slot; the rect keeps its own depth.
            to->SetPosition(engine::Vector3(slot.x, slot.y, to->position().z));
        }
    Play(*from, *to, 1.5f, false);
}

void DragPointer::ShowDragToDown(const std::optional<std::string>& id) {
    engine::RectTransform* from = _rectTopToBarracks.Get();
    engine::RectTransform* to = _rectBottomToBarracks.Get();
    if (!from || !to) return;
    MoveToElement(*from, id);
    Play(*from, *to, 1.0f, false);
}

void DragPointer::ShowDragToRight() {
    engine::RectTransform* from = _rectLeftToRotate.Get();
    engine::RectTransform* to = _rectRightToRotate.Get();
    if (!from || !to) return;
    Play(*from, *to, 1.5f, true);
}

void DragPointer::Play(engine::RectTransform& from, engine::RectTransform& to, float moveSeconds, bool realTime) {
    engine::Transform& hand = transform();
    // The old sequence's kill would hide the hand; it is forgotten first.
    engine::tween::Sequence old = _sequence;
    _sequence = {};
    old.Kill();
    // Done before the hand is placed, so that no leftover tween pulls it away from the start.
    engine::tween::KillAll(hand);
    hand.SetPosition(from.position());
    _path = {engine::Vector2(from.position().x, from.position().y), engine::Vector2(to.position().x, to.position().y)};
    // A loop killed in mid-press leaves the hand smaller than full size.
    hand.SetLocalScale(engine::Vector3::one());
    gameObject().SetActive(true);
    engine::tween::Sequence sequence = engine::tween::NewSequence();
    // Press, drag, release: one round takes 1.3 s plus the move, so 2.8 s for a move of 1.5 s. The
    // move aims at a local position, which fits only while the hand and the rects share a parent.
    sequence.Append(engine::tween::Scale(hand, 0.7f, 0.5f))
        .AppendInterval(0.1f)
        .Append(engine::tween::LocalMove(hand, to.localPosition(), moveSeconds).SetEase(engine::tween::Ease::InOutSine))
        .AppendInterval(0.1f)
        .Append(engine::tween::Scale(hand, 1.0f, 0.5f))
        .AppendInterval(0.1f);
    sequence.SetLoops(-1, engine::tween::LoopType::Restart).SetUpdate(realTime).SetTarget(hand);
    engine::Ref<DragPointer> owner(this);
    // Held weakly, since a strong reference inside the sequence's own callback would keep the
    // sequence alive for good.
    std::weak_ptr<engine::tween::detail::TweenCore> me = sequence.core();
    sequence.OnKill([owner, me] {
        // Killing the running sequence, by any means, hides the hand.
        DragPointer* pointer = owner.Get();
        if (pointer && pointer->_sequence.core() == me.lock()) pointer->gameObject().SetActive(false);
    });
    _sequence = sequence;
}

void DragPointer::KillAnimation() {
    // The kill callback hides the hand only if a sequence was running; the last line covers the
    // other case.
    _sequence.Kill();
    engine::tween::KillAll(transform());
    gameObject().SetActive(false);
}

}  // namespace UI::Highlights
