/*
 * Moves the camera, brings the player's profile and screens to the state a lesson expects, and
 * watches squads being put on the ship shelves. An async action that needs a controller first
 * waits under a stall ticket until it exists in an executor slot or at the main camera, then acts
 * on it; profile and game-type actions act at once. The currency, level and card-count actions
 * only raise what is too low. Turning the camera and filling a ship also wait for the player, with
 * the drag hand shown meanwhile.
 */
#include "tutorial/actions/GameActions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string>

#include "army/CardCollectionController.h"
#include "army/Ship.h"
#include "army/ShipInfo.h"
#include "army/SquadCardDraggable.h"
#include "campaign/LevelRewardPanel.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/camera/CameraController.h"
#include "foundation/config/Configs.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/profile/PlayerData.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/highlights/DragPointer.h"
#include "tutorial/highlights/IdMarker.h"
#include "ui/ScreensScroll.h"
#include "village/Building.h"
#include "village/Village.h"
#include "village/VillageController.h"

namespace Tutorial::Scenario::Actions {
namespace {

using Tutorial::Actions::WaitKind;
using Tutorial::Actions::WaitUntil;
using UI::Highlights::DragPointer;

// Null means that there is no main camera yet or that no controller sits on it or its parents, so
// the actions wait for a non-null result before they dereference this.
Quenth::CameraController* MainCameraController() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->GetComponentInParent<Quenth::CameraController>() : nullptr;
}

engine::Routine WaitForCameraController(TutorialExecutor& executor, const Tutorial::Actions::Place& place) {
    std::function<bool()> exists = [] { return MainCameraController() != nullptr; };
    return WaitUntil(executor, WaitKind::Existence, "a camera controller", place, exists);
}

// The pointer to member lets one helper wait for a slot of whatever type. It is no coroutine
// itself: WaitUntil takes the place by value, so the reference is not used after this returns.
template <class T>
engine::Routine WaitForSlot(TutorialExecutor& executor, engine::Ref<T> TutorialExecutor::*slot, std::string what,
                            const Tutorial::Actions::Place& place) {
    engine::Ref<TutorialExecutor> owner(executor);
    // Reading through a Ref makes the test answer false once the executor is gone, instead of
    // touching it.
    std::function<bool()> filled = [owner, slot] { return owner && static_cast<bool>((*owner).*slot); };
    return WaitUntil(executor, WaitKind::Existence, std::move(what), place, filled);
}

DragPointer* Hand() { return DragPointer::InstanceExists() ? &DragPointer::Instance() : nullptr; }

}  // namespace

// Animate returns the length of the move in seconds. It is waited for only with WaitCompletion;
// otherwise the follow-up step starts while the camera may still be moving.
engine::Routine AnimateCameraAction::Process(TutorialExecutor& executor) {
    engine::Routine controllerWait = WaitForCameraController(executor, StartedAt());
    co_await std::move(controllerWait);
    const float seconds = MainCameraController()->Animate(Zoom, Angle, FocusPosition, Speed, 0.5f);
    if (WaitCompletion) {
        TutorialStallGuard::Ticket ticket = executor.OpenWait(WaitKind::ScaledTime, "the camera animation", StartedAt());
        co_await engine::Seconds(seconds);
    }
    // The local copy keeps the step alive across frames. Started at step "4", the action runs it
    // as "4.1" and ends only when it is done.
    if (std::shared_ptr<TutorialStep> step = CompleteAction) {
        step->Execute(executor, StartedAt().step + ".1");
        while (!step->IsDone()) co_await engine::NextFrame();
    }
}

engine::Routine AnimatedMoveCameraAction::Process(TutorialExecutor& executor) {
    // Shared with the callback, which may fire after this routine has ended and must not write
    // into a destroyed frame.
    auto waiting = std::make_shared<bool>(true);
    engine::Routine controllerWait = WaitForCameraController(executor, StartedAt());
    co_await std::move(controllerWait);
    MainCameraController()->SetTargetAngle(RequiredAngle, [waiting] { *waiting = false; });
    std::function<bool()> turned = [waiting] { return !*waiting; };
    engine::Routine turn = WaitUntil(executor, WaitKind::Existence, "the camera turn", StartedAt(), turned);
    co_await std::move(turn);
}

// Slows the game to a fifth until the camera has turned 10 degrees in either direction from where
// it stood. The hand and the controller are awaited first, so time is not slowed while one of them
// is still missing.
engine::Routine RotateCameraAction::Process(TutorialExecutor& executor) {
    std::function<bool()> hand = [] { return DragPointer::InstanceExists(); };
    engine::Routine handWait = WaitUntil(executor, WaitKind::Existence, "the drag hand", StartedAt(), hand);
    co_await std::move(handWait);
    engine::Ref<DragPointer> pointer(DragPointer::Instance());
    engine::Routine controllerWait = WaitForCameraController(executor, StartedAt());
    co_await std::move(controllerWait);
    engine::Ref<Quenth::CameraController> controller(MainCameraController());
    pointer->ShowDragToRight();
    const engine::Quaternion start = controller->transform().rotation();
    // Hard: a slowed game must not outlive the lesson that slowed it.
    executor.Locks.Record(0, "time scale", [] { engine::Time::SetTimeScale(1.0f); }, TutorialLocks::Kind::Hard,
                          executor.LockOwner());
    // Comes after the undo is recorded, so a lesson that ends during the wait can still return the
    // scale to 1.
    engine::Time::SetTimeScale(0.2f);
    std::function<bool()> turned = [controller, start] {
        // A destroyed controller cannot turn any more; counting it as done lets the routine go on
        // and restore the time scale.
        if (!controller) return true;
        // A quaternion and its negative are the same rotation, hence the absolute value. The cap
        // at 1 stops a rounding excess from making acos return NaN, which would never pass the
        // test.
        const float dot = std::min(1.0f, std::fabs(engine::Quaternion::Dot(start, controller->transform().rotation())));
        // Twice the arc cosine is the angle in radians, then converted to degrees. A dot of 0.999
        // gives about 5.1 and keeps waiting; 0.99 gives about 16.2 and ends the wait.
        return 2.0f * std::acos(dot) * 57.29578f >= 10.0f;
    };
    engine::Routine turn = WaitUntil(executor, WaitKind::Player, "a camera turn of 10 degrees", StartedAt(), turned);
    co_await std::move(turn);
    engine::Time::SetTimeScale(1.0f);
    if (DragPointer* h = Hand()) h->KillAnimation();
}

// Tops up to the required count instead of adding it: with 50 required, 30 becomes 50 and 80 stays
// 80. Without a profile or a value for the resource nothing changes, yet the action is done.
void EnsureCurrencyAction::Process(TutorialExecutor&) {
    std::shared_ptr<PlayerData> profile = PlayerData::Registered();
    if (!profile) return;
    SmartValues::SavedIntValue* amount = profile->Resource(ResourceType);
    if (!amount) return;
    if (amount->Value() >= RequiredResourceCount) return;
    amount->SetValue(RequiredResourceCount);
    engine::Debug::Log("{0} add value", std::string(EnumName(ResourceType)));
}

// Writes XP, not the level: for Level 3 it stores the Exp of row "3". A player at or above the
// level returns early, so their XP is not lowered.
void EnsureLevelAction::Process(TutorialExecutor&) {
    std::shared_ptr<PlayerData> profile = PlayerData::Registered();
    if (!profile || profile->Level().Value() >= Level) return;
    const std::string row = std::to_string(Level);
    // A level the table lacks would otherwise drop the player's XP to 0.
    if (Configs::Instance().GetConfigParameter("ExpLVL", row, "Exp").empty()) {
        engine::Debug::LogError("[EnsureLevel] the table \"ExpLVL\" has no row \"{0}\"; the XP is left as it is", row);
        return;
    }
    profile->Xp().SetValue(Configs::Instance().GetConfigParameterInt("ExpLVL", row, "Exp"));
}

engine::Routine EnsureSelectedScreenAction::Process(TutorialExecutor& executor) {
    engine::Routine slot = WaitForSlot(executor, &TutorialExecutor::ScreensScroll, "the screen strip", StartedAt());
    co_await std::move(slot);
    ::ScreensScroll* strip = executor.ScreensScroll.Get();
    if (strip->CurrentScreenIndex() != RequiredScreenIndex) strip->SetCurrentScreenIndex(RequiredScreenIndex);
}

engine::Routine EnsureSelectedBuildingAction::Process(TutorialExecutor& executor) {
    engine::Routine slot = WaitForSlot(executor, &TutorialExecutor::VillageController, "the village controller", StartedAt());
    co_await std::move(slot);
    ::VillageController* controller = executor.VillageController.Get();
    std::shared_ptr<::Village> village = controller->Village();
    ::Village::Member chosen;
    // With no village or no building of the type, chosen stays empty and is still passed on; with
    // several, the first in member order wins.
    if (village)
        for (const auto& member : village->VillageMembers())
            if (auto* building = dynamic_cast<const ::Building*>(member.get()); building && building->BuildingType() == BuildingType) {
                chosen = member;
                break;
            }
    controller->SelectMember(chosen);
}

engine::Routine EnsureUnitToCardCollectionAction::Process(TutorialExecutor& executor) {
    engine::Routine slot =
        WaitForSlot(executor, &TutorialExecutor::CardCollectionController, "the card list", StartedAt());
    co_await std::move(slot);
    ::CardCollectionController* cards = executor.CardCollectionController.Get();
    // Adds just the shortfall: owning 1 of 3 adds 2, and owning 3 or more adds none, so a repeated
    // start does not pile up cards.
    const int owned = cards->GetCount(RequiredUnitType);
    if (owned < RequiredCount) cards->AddCard(RequiredUnitType, RequiredCount - owned);
}

engine::Routine EnsureActivateLevelRewardAction::Process(TutorialExecutor& executor) {
    engine::Ref<TutorialExecutor> owner(executor);
    std::function<bool()> ready = [owner] { return Scriptables::InstanceExists() && owner && owner->LevelRewardPanel; };
    engine::Routine wait = WaitUntil(executor, WaitKind::Existence, "the level-up panel", StartedAt(), ready);
    co_await std::move(wait);
    executor.LevelRewardPanel->GetTutorialReward();
}

void SetGameBattleTypeAction::Process(TutorialExecutor&) {
    GameStartType::SetSavedGameType(GameType);
    GameStartType::SetCampaignMapIndex(CampaignIndex);
}

void SetRewardTypeAction::Process(TutorialExecutor&) { GameStartType::SetSavedRewardType(RewardType); }

// Sets _correctUnit but never clears it; Process does that at the start of a run. With AllUnits
// the first squad added is enough, whatever its type.
void AddedUnitsInShipAction::VerifyAddedUnit(UnitType) {
    if (AllUnits) {
        _correctUnit = true;
        return;
    }
    std::shared_ptr<Ship> ship = _currentShip;
    if (!ship || ship->SquadsCount() < 2) return;
    int pirates = 0;
    // Counts the squads aboard, not just those added in this run, so a ship that already held one
    // pirate needs one more.
    for (const auto& [slot, squad] : ship->Units()) pirates += squad.unitType == UnitType::Pirate;
    _correctUnit = pirates >= 2;
}

engine::Routine AddedUnitsInShipAction::Process(TutorialExecutor& executor) {
    engine::Routine slot = WaitForSlot(executor, &TutorialExecutor::ShipInfo, "the ship shelves", StartedAt());
    co_await std::move(slot);
    // The record is reused between starts; without this a second run would end at once on the
    // first run's result.
    _correctUnit = false;
    engine::Ref<::ShipInfo> shelves(executor.ShipInfo.Get());
    // Waited for under the stall guard rather than failing: the shelves may fill their ships late.
    std::function<bool()> hasShip = [shelves] {
        return shelves && !shelves->ShipPlaces().empty() && shelves->ShipPlaces().front().Ship();
    };
    engine::Routine shipWait = WaitUntil(executor, WaitKind::Existence, "a ship in the first ship place", StartedAt(), hasShip);
    co_await std::move(shipWait);
    // Must be set before the handler is attached, because VerifyAddedUnit reads the ship from this
    // field.
    _currentShip = shelves->ShipPlaces().front().Ship();
    engine::Ref<::CardCollectionController> cards(executor.CardCollectionController.Get());
    auto added = std::make_shared<int>(0);
    auto self = std::static_pointer_cast<AddedUnitsInShipAction>(shared_from_this());
    // The action holds the ship and the ship holds the handler, so a strong capture there would
    // close an ownership cycle.
    std::weak_ptr<AddedUnitsInShipAction> weak = self;
    const engine::EventToken token = _currentShip->OnUnitAdd.Add([weak, added](UnitType type) {
        if (auto action = weak.lock()) {
            ++*added;
            action->VerifyAddedUnit(type);
        }
    });
    // Removes the handler however the routine ends, even when it is dropped during a wait. Its own
    // ship pointer keeps the removal on the right ship if a later start replaces _currentShip.
    struct Unsubscribe {
        std::shared_ptr<Ship> ship;
        engine::EventToken token;
        ~Unsubscribe() {
            if (ship) ship->OnUnitAdd.Remove(token);
        }
    } unsubscribe{_currentShip, token};
    const bool allUnits = AllUnits;
    const std::optional<std::string> unitId = UnitId;
    // With AllUnits the drag starts from the first card's marker, looked up on each call because
    // the front card may have changed; without a card or marker no id is passed.
    auto showHand = [cards, allUnits, unitId] {
        DragPointer* hand = Hand();
        if (!hand) return;
        std::optional<std::string> from = unitId;
        if (allUnits) {
            from.reset();
            if (cards && !cards->cards.empty())
                if (SquadCardDraggable* first = cards->cards.front().Get())
                    if (auto* marker = first->gameObject().GetComponent<UI::Highlights::IdMarker>()) from = marker->Id();
        }
        hand->ShowDragToUp(from);
    };
    showHand();
    TutorialStallGuard::Ticket ticket = executor.OpenWait(WaitKind::Player, "squads on the first ship", StartedAt());
    int shown = 0;
    while (!_correctUnit) {
        co_await engine::NextFrame();
        // Each squad put in while not done moves the hand on to the next free slot.
        if (*added != shown && !_correctUnit) {
            // Catches up with the total, so two squads added within one frame move the hand once.
            shown = *added;
            showHand();
        }
    }
    if (DragPointer* hand = Hand()) hand->KillAnimation();
}

// Tries a member name first, then a number that must use up the whole text and be a defined
// member. "3x" fails because parsing stops before the end, and a number too large for int fails
// through ec.
UnitType SelectUnitAction::ParseUnitType(const std::optional<std::string>& text) {
    if (!text) return UnitType::BoneHound;
    if (auto named = EnumFromName<UnitType>(*text)) return *named;
    int number = 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, number);
    if (ec == std::errc() && ptr == end && EnumIsDefined(static_cast<UnitType>(number))) return static_cast<UnitType>(number);
    return UnitType::BoneHound;
}

engine::Routine SelectUnitAction::Process(TutorialExecutor& executor) {
    const UnitType wanted = ParseUnitType(unitType);
    engine::Routine slot = WaitForSlot(executor, &TutorialExecutor::ShipInfo, "the ship shelves", StartedAt());
    co_await std::move(slot);
    ::ShipInfo* shelves = executor.ShipInfo.Get();
    for (ShipPlace& place : shelves->ShipPlaces()) {
        const std::shared_ptr<Ship>& ship = place.Ship();
        if (!ship) continue;
        for (const auto& [index, squad] : ship->Units())
            if (squad.unitType == wanted && squad.level == unitLevel) {
                shelves->SelectUnit(place, index);
                co_return;
            }
    }
    // Finding no squad of that type and level is not an error: the action ends a frame later with
    // nothing selected.
    co_await engine::NextFrame();
}

engine::Routine EnsureAbsenceCardsAction::Process(TutorialExecutor& executor) {
    engine::Routine slot =
        WaitForSlot(executor, &TutorialExecutor::CardCollectionController, "the card list", StartedAt());
    co_await std::move(slot);
    executor.CardCollectionController->ClearCollection();
}

engine::Routine EnsureUnitToUnitCollectionAction::Process(TutorialExecutor&) { co_await engine::NextFrame(); }

engine::Routine AddedUnitsInBarrackAction::Process(TutorialExecutor&) { co_await engine::NextFrame(); }

}  // namespace Tutorial::Scenario::Actions
