/*
 * Turns pointer input on the village screen into selecting, collecting, dragging and storing
 * members. A click is resolved to a member by the village and goes through SelectMemberAt, which
 * updates selectedMember and tells the listeners of OnBuildingSelected. A drag moves the selected
 * member only, from OnBeginDrag through OnDrag to OnEndDrag. While enabled, the controller shows
 * the village and follows its removals and finished upgrades, so the selection doesn't keep a
 * removed member.
 */
#include "village/VillageController.h"

#include "army/UnitCollectionController.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/geometry/PlaneRay.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "village/BuildingProcessing.h"
#include "village/ResourceCollection.h"
#include "village/StoreController.h"
#include "village/Village.h"
#include "village/VillageUpgrades.h"

// Asks for the profile on each call, so callers must handle null when none is registered.
std::shared_ptr<Village> VillageController::Village() const {
    auto profile = PlayerData::Registered();
    return profile ? profile->Village() : nullptr;
}

engine::RectTransform* VillageController::ScreenRect() {
    if (!_rect) _rect = dynamic_cast<engine::RectTransform*>(&transform());
    return _rect.Get();
}

void VillageController::OnEnable() {
    if (TutorialExecutor::InstanceExists()) TutorialExecutor::Instance().VillageController = this;
    // Kept for OnDisable, which must hide and unsubscribe from this same village even if the
    // profile has another one by then.
    listenedVillage_ = Village();
    if (listenedVillage_) {
        listenedVillage_->SetVisible(true);
        removedToken_ = listenedVillage_->OnMemberRemoved.Add(*this, [this](const Member& member) { ClearIfSelected(member); });
    }
    if (Scriptables::Has<VillageUpgrades>())
        upgradedToken_ = Scriptables::GetScriptable<VillageUpgrades>()->OnMemberUpgraded.Add(
            *this, [this](const std::shared_ptr<UpgradeableBuilding>& member) { SelectUpgraded(member); });
}

void VillageController::OnDisable() {
    if (listenedVillage_) {
        listenedVillage_->SetVisible(false);
        listenedVillage_->OnMemberRemoved.Remove(removedToken_);
    }
    listenedVillage_.reset();
    if (Scriptables::Has<VillageUpgrades>()) Scriptables::GetScriptable<VillageUpgrades>()->OnMemberUpgraded.Remove(upgradedToken_);
    removedToken_ = upgradedToken_ = 0;
}

void VillageController::Update() {
#ifdef ATOLL_DEVELOPER
    if (!developerKeys) return;
    auto village = Village();
    if (!village) return;
    engine::Vector3 free;
    // GetKey holds true while the key is down, so walls are added update after update until no
    // slot is free. The point only serves the test; AddBuilding searches again.
    if (engine::Input::GetKey(engine::KeyCode::W) && village->FreeWallPlace(free)) village->AddBuilding(0, BuildingType::Wall);
    if (engine::Input::GetKeyDown(engine::KeyCode::R) && selectedMember) MoveToStore();
#endif
}

void VillageController::OnPointerClick(engine::PointerEventData& eventData) {
    // A click that arrives during a drag leaves the selection alone.
    if (_isDragging) return;
    auto village = Village();
    if (!village) return;
    const auto ray = PlaneRay::Ray(eventData);
    if (!ray) return;
    // A tap where no member stands passes null and so clears the selection.
    SelectMemberAt(village->GetMember(*ray), eventData.position);
}

// Collects only from an idle building whose model is present and whose waiting count has reached
// the marker's count: with a marker count of 10, 9 waiting is an ordinary selection and 10
// collects. False tells SelectMemberAt to carry on.
bool VillageController::TryCollect(const Member& member, const engine::Vector2& screenPoint) {
    auto building = std::dynamic_pointer_cast<Building>(member);
    if (!building || building->Upgrading() || !building->Visualization()) return false;
    auto* processing = building->Visualization()->GetComponent<BuildingProcessing>();
    if (!processing || processing->WaitingCount() < processing->resourcesCountForMarker) return false;
    ResourceCollection::Collect(*building, screenPoint);
    AudioManager::Play(EventNames::Click_Building);
    return true;
}

void VillageController::Punch(engine::GameObject* model, float strength) {
    if (!model) return;
    // Finishes a running punch first, so the new one starts from the resting scale and quick taps
    // don't add up to a lasting change of size.
    engine::tween::CompleteAll(model->transform());
    engine::tween::PunchScale(model->transform(), engine::Vector3(strength, strength, strength), 0.2f, 3, 1.0f);
}

void VillageController::SelectMember(const Member& member) {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    SelectMemberAt(member, engine::Vector2(mouse.x, mouse.y));
}

void VillageController::SelectMemberAt(const Member& member, const engine::Vector2& pointer) {
    if (member && SelectOnlySquads && !std::dynamic_pointer_cast<Squad>(member)) {
        // With only squads allowed, another member counts as a tap on nothing. The null member
        // fails the test above, so this recursion goes one level deep.
        SelectMemberAt(nullptr, pointer);
        return;
    }
    const Member previous = selectedMember;
    selectedMember = member;
    // A producer with enough waiting only collects: the selection has changed, but nobody is
    // told and nothing moves.
    if (member && TryCollect(member, pointer)) return;
    if (member && member != previous) {
        Punch(member->Visualization(), 0.2f);
        AudioManager::Play(EventNames::Click_Building);
    }
    // Sent even when the same member is selected again. SelectUpgraded depends on this to make
    // listeners read the new state of an upgraded member.
    OnBuildingSelected.Invoke(selectedMember);
    if (previous && previous != selectedMember) Punch(previous->Visualization(), 0.1f);
}

// Picks the first building of the type in list order. Without one, found stays null and the
// selection is cleared.
void VillageController::SelectBuilding(BuildingType buildingType) {
    auto village = Village();
    Member found;
    if (village)
        for (const auto& building : village->BuildingsData())
            if (building->BuildingType() == buildingType) {
                found = building;
                break;
            }
    SelectMember(found);
}

void VillageController::OnBeginDrag(engine::PointerEventData& eventData) {
    engine::Vector3 point;
    const bool onGround = PlaneRay::Cast(eventData, point);
    engine::GameObject* model = selectedMember ? selectedMember->Visualization() : nullptr;
    if (onGround && model && engine::Vector3::Distance(model->transform().position(), point) <= GrabDistance) {
        draggedBuilding = selectedMember;
        // Keeps the model from jumping to the pointer. With the model at (5, 0, 5) and the pointer
        // at (4, 0, 5.5), the offset is (1, 0, -0.5), so a pointer at (9, 0, 5.5) asks for (10, 0,
        // 5).
        grabOffset = model->transform().position() - point;
        _isDragging = true;
        return;
    }
    // A drag begun away from the selection clears it silently.
    selectedMember.reset();
    draggedBuilding.reset();
    _isDragging = false;
}

void VillageController::OnDrag(engine::PointerEventData& eventData) {
    if (!draggedBuilding) return;
    engine::Vector3 point;
    if (!PlaneRay::Cast(eventData, point)) return;
    // MoveMember ignores taken places, so a member dragged across others waits at its last free
    // place until the pointer reaches another.
    if (auto village = Village()) village->MoveMember(draggedBuilding, point + grabOffset);
}

void VillageController::OnEndDrag(engine::PointerEventData&) {
    // Reset before the early return, because OnPointerClick ignores clicks while it is set.
    _isDragging = false;
    if (!draggedBuilding) return;
    Punch(draggedBuilding->Visualization(), 0.2f);
    AudioManager::Play(EventNames::Drop_Building);
    draggedBuilding.reset();
}

void VillageController::MoveToStore() {
    // A copy, because RemoveMember below leads to ClearIfSelected, which empties selectedMember
    // while the member is still in use.
    const Member member = selectedMember;
    auto village = Village();
    if (!member || !village) return;
    if (auto building = std::dynamic_pointer_cast<Building>(member)) {
        // Without a store the building would be lost: it stays where it is.
        if (!store) {
            engine::Debug::LogError("[VillageController] no building store to move {0} into", EnumName(building->BuildingType()));
            return;
        }
        // The upgrade is cancelled before Level() is read for the store.
        if (building->Upgrading() && Scriptables::Has<VillageUpgrades>())
            Scriptables::GetScriptable<VillageUpgrades>()->CancelUpgrade(building);
        store->AddBuilding(building->BuildingType(), building->Level());
    } else if (auto squad = std::dynamic_pointer_cast<Squad>(member)) {
        if (!casern) {
            engine::Debug::LogError("[VillageController] no barracks to move the squad into");
            return;
        }
        casern->AddUnit(UnitAndLevel(squad->UnitType(), squad->Level()));
    }
    // Reached only once a building or squad has been handed over; a member of another kind is
    // removed without being stored. The removal event clears the selection through SelectMember,
    // so listeners hear of it.
    village->RemoveMember(member);
    selectedMember.reset();
    AudioManager::Play(EventNames::Building_Destroy);
}

// Selects the member again only if it is the current selection and the screen is active; upgrades
// of other members leave the selection as it is.
void VillageController::SelectUpgraded(const std::shared_ptr<UpgradeableBuilding>& member) {
    if (!member || !gameObject().activeInHierarchy()) return;
    if (auto selected = std::dynamic_pointer_cast<UpgradeableBuilding>(selectedMember); selected && selected == member)
        SelectMember(selectedMember);
}

void VillageController::ClearIfSelected(const Member& member) {
    if (member && member == selectedMember) SelectMember(nullptr);
}
