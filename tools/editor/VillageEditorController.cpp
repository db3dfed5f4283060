/*
 * Turns pointer and keyboard input into changes of the working village. A click selects the member
 * under the pointer; a drag moves only the member selected beforehand, from OnBeginDrag, which
 * fixes the grab offset, through OnDrag to OnEndDrag. Each change of selection runs through
 * SetSelectedMember, which rebuilds the marker and fires OnMemberSelected. The selected and the
 * dragged member are separate references, so dropping a member means clearing both, as Forget and
 * RemoveIfSelected do.
 */
#include "tools/editor/VillageEditorController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "foundation/enums/EnumText.h"
#include "foundation/geometry/PlaneRay.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"
#include "village/Village.h"

namespace VillageEditor {
namespace {

void Punch(engine::GameObject* model, float strength) {
    if (!model) return;
    // Finishes a punch still running, so the new one starts from the resting scale and not from a
    // stretched one.
    engine::tween::CompleteAll(model->transform());
    engine::tween::PunchScale(model->transform(), engine::Vector3(strength, strength, strength), 0.2f, 3, 1.0f);
}

bool IsWall(const IVillageMember& member) {
    auto* building = dynamic_cast<const Building*>(&member);
    return building && building->BuildingType() == BuildingType::Wall;
}

}  // namespace

void LogAdded(const IVillageMember& member) {
    std::string what = "member";
    if (auto* building = dynamic_cast<const Building*>(&member)) what = std::string(EnumName(building->BuildingType()));
    else if (auto* squad = dynamic_cast<const Squad*>(&member)) what = std::string(EnumName(squad->UnitType()));
    else if (dynamic_cast<const RandomSquad*>(&member)) what = "RandomSquad";
    else if (auto* prop = dynamic_cast<const Prop*>(&member)) what = std::string(EnumName(prop->PropType()));
    const Utility::IntVector2 at = member.Position();
    engine::Debug::Log("[Editor] added {0} lvl {1} at ({2}, {3})", what, member.Level(), at.x, at.y);
}

bool VillageEditorController::TypingInField() {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    auto* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
    return field && field->isFocused();
}

engine::RectTransform* VillageEditorController::ScreenRect() {
    if (!_rect) _rect = dynamic_cast<engine::RectTransform*>(&transform());
    return _rect.Get();
}

void VillageEditorController::SetSelectedMember(const Member& member) {
    if (_marker) engine::DestroyImmediate(*_marker);
    _marker = nullptr;
    _selectedMember = member;
    engine::GameObject* model = member ? member->Visualization() : nullptr;
    if (model) {
        const engine::Template& made = IsWall(*member) ? _wallSelectionMarkerTemplate : _selectionMarkerTemplate;
        if (made) {
            // As a child of the model, the marker moves along when the member is dragged.
            engine::GameObject& marker = engine::Instantiate(made, &model->transform());
            marker.transform().SetLocalPosition(engine::Vector3::zero());
            marker.transform().SetRotation(model->transform().rotation());
            _marker = &marker;
        }
    }
    // Listeners run last, when SelectedMember and Marker already give the new state.
    OnMemberSelected.Invoke(_selectedMember);
}

void VillageEditorController::SelectMember(const Member& member) {
    // A copy, because SetSelectedMember overwrites the field. Picking the same member again renews
    // the marker but brings neither punch nor sound.
    const Member previous = _selectedMember;
    SetSelectedMember(member);
    if (member && member != previous) {
        Punch(member->Visualization(), 0.2f);
        AudioManager::Play(EventNames::Click_Building);
    }
    if (previous && previous->Visualization() && previous != member) Punch(previous->Visualization(), 0.1f);
}

void VillageEditorController::RemoveIfSelected(const Member& member) {
    if (!member || member != _selectedMember) return;
    ClearSelectedMember();
    // Without this a drag in progress would go on moving the removed member. _isDragging stays set
    // until OnEndDrag, so clicks are ignored until then.
    _draggedBuilding.reset();
}

void VillageEditorController::Forget() {
    ClearSelectedMember();
    _draggedBuilding.reset();
}

void VillageEditorController::OnPointerClick(engine::PointerEventData& eventData) {
    if (_isDragging || !Village) return;
    const auto ray = PlaneRay::Ray(eventData);
    // Without a ray the selection is cleared.
    SelectMember(ray ? Village->GetMember(*ray) : nullptr);
}

void VillageEditorController::OnBeginDrag(engine::PointerEventData& eventData) {
    engine::Vector3 point;
    // A drag that does not start on the selected member also deselects it.
    if (!PlaneRay::Cast(eventData, point) || !_selectedMember || !Village) {
        Forget();
        return;
    }
    engine::GameObject* model = _selectedMember->Visualization();
    if (!model) {
        Forget();
        return;
    }
    if (engine::Vector3::Distance(model->transform().position(), point) > GrabDistance) {
        // Far from the model's centre: still a grab when the pointer is on the model itself.
        const auto ray = PlaneRay::Ray(eventData);
        if (!ray || Village->GetMember(*ray) != _selectedMember) {
            Forget();
            return;
        }
    }
    _draggedBuilding = _selectedMember;
    // Keeps the grabbed spot under the pointer instead of snapping the centre to it: a model at x
    // 10 grabbed at 8 gives an offset of 2, so a pointer at 12 asks for 14.
    _grabOffset = model->transform().position() - point;
    _isDragging = true;
}

void VillageEditorController::OnDrag(engine::PointerEventData& eventData) {
    if (!_draggedBuilding || !Village) return;
    engine::Vector3 point;
    // When the ray misses the plane, the member stays where it was.
    if (PlaneRay::Cast(eventData, point)) Village->MoveMember(_draggedBuilding, point + _grabOffset);
}

void VillageEditorController::OnEndDrag(engine::PointerEventData&) {
    // Cleared before the check below, since the dragged member may have been dropped midway; a
    // flag left set would block every later click.
    _isDragging = false;
    if (!_draggedBuilding) return;
    Punch(_draggedBuilding->Visualization(), 0.2f);
    AudioManager::Play(EventNames::Click_Building);
    _draggedBuilding.reset();
}

void VillageEditorController::Update() {
    if (!Village || !engine::Input::GetKey(engine::KeyCode::W) || TypingInField()) return;
    engine::Vector3 free;
    // Only asks whether there is room; the point found is not passed on. While W is held this runs
    // each frame, so walls keep coming until no place is left.
    if (!Village->FreeWallPlace(free)) return;
    if (auto wall = Village->AddBuilding(0, BuildingType::Wall)) LogAdded(*wall);
}

}  // namespace VillageEditor
