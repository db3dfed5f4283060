/*
 * Shows the stored ships on the shelves and turns touches on the texture view into actions on
 * their slots. A screen point becomes a point on a plane in the shelves scene, then a ray from the
 * camera, then the slot it hits and the place owning that slot. Drags and popup actions do not
 * edit ships here: they pass place and slot indices to ShipStorage, and the places are refreshed
 * from its result. The drag fields are set together in OnBeginDrag and cleared together in
 * EndDrag.
 */
#include "army/ShipInfo.h"

#include <cmath>
#include <string>

#include "army/CardCollectionController.h"
#include "army/Ship.h"
#include "army/ShipStorage.h"
#include "army/UIUnitShelfs.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Plane.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/assets/Layers.h"
#include "foundation/config/Configs.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "ui/Tip.h"
#include "village/Village.h"

void ShipInfo::Awake() {
    if (ShipStorage* storage = _shipStorage.Get()) {
        storage->OnShipAdded.Add(*this, [this] { UpdateShips(); });
        storage->OnShipAdded.Add(*this, [this] { MarkFX(); });
    }
    // Ships already in the store raise no event here, so the shelves are filled once by hand.
    UpdateShips();
    if (TutorialExecutor::InstanceExists()) TutorialExecutor::Instance().ShipInfo = this;
}

void ShipInfo::OnEnable() {
    engine::Debug::Log("ShipFXAttemptToPlay");
    for (ShipPlace& place : _shipPlaces) place.PlayFx();
}

void ShipInfo::Update() {
    if (engine::Input::touchCount() < 2) return;
    // A second finger cancels whatever the first was doing on the shelves.
    UpdateShips();
    // With the drag forgotten, the OnEndDrag that follows finds no dragged slot and leaves early,
    // so a cancelled drag moves no squad.
    if (_draggedPlace) EndDrag();
}

// Place i shows ship i, which is why a place index doubles as a ship index in the calls to the
// storage. With 2 ships and 4 places, places 2 and 3 get no ship.
void ShipInfo::UpdateShips() {
    const auto& ships = ShipStorage::Ships().Value();
    for (std::size_t i = 0; i < _shipPlaces.size(); ++i) {
        ShipPlace& place = _shipPlaces[i];
        place.Pedestal = _pedestal;
        place.Saw = _saw;
        place.FXCreated = _createdFX;
        place.SetShip(i < ships.size() ? ships[i] : nullptr);
    }
}

// Takes the last ship in the list as the one just added: with 3 ships, place 2 is marked. A ship
// beyond the last place is warned about once per component.
void ShipInfo::MarkFX() {
    const int index = static_cast<int>(ShipStorage::Ships().Value().size()) - 1;
    if (index >= 0 && index < static_cast<int>(_shipPlaces.size())) {
        _shipPlaces[static_cast<std::size_t>(index)].newCreated = true;
    } else if (!warnedPlaceless_) {
        warnedPlaceless_ = true;
        engine::Debug::LogWarning("[ShipInfo] Ship {0} has no place on the shelves", index);
    }
}

std::optional<engine::Vector2> ShipInfo::TouchPoint() {
    if (engine::Input::touchCount() < 1) return std::nullopt;
    return engine::Input::GetTouch(0).position;
}

bool ShipInfo::ContainsScreenPoint(const engine::Vector2& screenPoint) const {
    const engine::RectTransform* view = _textureView.Get();
    return view && engine::RectTransformUtility::RectangleContainsScreenPoint(*view, screenPoint);
}

// A miss needs no test of its own: a null slot gives a null place, which ends in none.
std::optional<ShipInfo::ShelfSlot> ShipInfo::GetArmyAndIndex() {
    const auto touch = TouchPoint();
    if (!touch) return std::nullopt;
    ShipPlace::ShelfSquad* slot = SlotAt(*touch);
    ShipPlace* place = ShelfSquadToPlace(slot);
    if (!place || !place->Ship()) return std::nullopt;
    return ShelfSlot{place->Ship(), PlaceIndex(place), place->ObjectToIndex(slot)};
}

// Goes from the screen to the view's local point, to the camera's viewport, and along a ray to the
// plane through the three `_planePoints`. Without a view or camera the result is zero, which
// callers cannot tell from a real point.
engine::Vector3 ShipInfo::RTToWorld(const engine::Vector2& screenPoint) const {
    const engine::RectTransform* view = _textureView.Get();
    const engine::Camera* camera = _renderCamera.Get();
    if (!view || !camera) return engine::Vector3::zero();
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screenPoint, nullptr, local);
    const engine::Rect rect = view->rect();
    // Local coordinates are taken as measured from the middle of the view, while the viewport runs
    // from 0 to 1. On a view 800 wide, local x -400 gives 0, 0 gives 0.5 and 200 gives 0.75.
    const engine::Vector3 viewport(local.x / rect.width + 0.5f, local.y / rect.height + 0.5f, 0.0f);
    const engine::Ray ray = camera->ViewportPointToRay(viewport);
    const engine::Plane plane(_planePoints[0], _planePoints[1], _planePoints[2]);
    float enter = 0.0f;
    plane.Raycast(ray, enter);
    return ray.GetPoint(enter);
}

// The way back from RTToWorld: viewport x 0.75 on a view 800 wide becomes local x 200, which the
// view's transform then places. The depth from the camera is passed on as z.
engine::Vector3 ShipInfo::WorldToRT(const engine::Vector3& worldPoint) const {
    const engine::RectTransform* view = _textureView.Get();
    const engine::Camera* camera = _renderCamera.Get();
    if (!view || !camera) return engine::Vector3::zero();
    const engine::Vector3 v = camera->WorldToViewportPoint(worldPoint);
    const engine::Rect rect = view->rect();
    return view->TransformPoint(engine::Vector3((v.x - 0.5f) * rect.width, (v.y - 0.5f) * rect.height, v.z));
}

// Aims from the camera through the point's place on the plane, and goes on past it up to
// RayLength, so colliders in front of or behind the plane are found too. The mask limits the hits
// to the shelves' layers.
bool ShipInfo::Cast(const engine::Vector2& screenPoint, engine::RaycastHit& hit) const {
    const engine::Camera* camera = _renderCamera.Get();
    if (!camera) return false;
    // Moved slot objects are seen where they are now; nothing is stepped.
    engine::Physics::SyncTransforms();
    const engine::Vector3 origin = camera->transform().position();
    const engine::Vector3 direction = (RTToWorld(screenPoint) - origin).normalized();
    return engine::Physics::Raycast(origin, direction, hit, RayLength, Layers::ShelvesMask);
}

// `hit` is written even when the object hit is no slot, and left alone when the ray hits nothing.
// OnPointerClick uses this to tell other scenery from empty space.
ShipPlace::ShelfSquad* ShipInfo::SlotAt(const engine::Vector2& screenPoint, engine::RaycastHit* hit) const {
    engine::RaycastHit found;
    if (!Cast(screenPoint, found)) return nullptr;
    if (hit) *hit = found;
    engine::Transform* hitTransform = found.transform();
    return hitTransform ? hitTransform->gameObject().GetComponent<ShipPlace::ShelfSquad>() : nullptr;
}

// A place knows its own slots: ObjectToIndex gives a negative index for a slot of another place.
ShipPlace* ShipInfo::ShelfSquadToPlace(const ShipPlace::ShelfSquad* slot) {
    if (!slot) return nullptr;
    for (ShipPlace& place : _shipPlaces)
        if (place.ObjectToIndex(slot) >= 0) return &place;
    return nullptr;
}

int ShipInfo::PlaceIndex(const ShipPlace* place) const {
    for (std::size_t i = 0; i < _shipPlaces.size(); ++i)
        if (&_shipPlaces[i] == place) return static_cast<int>(i);
    return -1;
}

engine::Vector2 ShipInfo::GetPositionToTutorial() {
    if (_shipPlaces.empty()) return engine::Vector2::zero();
    const ShipPlace& place = _shipPlaces.front();
    int slot = 0;
    if (place.Ship())
        if (const auto empty = place.Ship()->FirstEmptySlot()) slot = *empty;
    const engine::Vector3 point = WorldToRT(place.GetIndexedPos(slot));
    return engine::Vector2(point.x, point.y);
}

void ShipInfo::OnBeginDrag(engine::PointerEventData& data) {
    // A drag in progress is not replaced, as its slot would then keep its collider switched off.
    if (engine::Input::touchCount() > 1 || _draggedPlace) return;
    ShipPlace::ShelfSquad* slot = SlotAt(data.position);
    ShipPlace* place = ShelfSquadToPlace(slot);
    if (!slot || !place || !slot->UnitAndLevel()) return;
    _draggedPlace = slot;
    _place = PlaceIndex(place);
    _previousPlace = slot->transform().position();
    // Keeps the grabbed spot under the finger. With the slot at x 2 and the finger at 1.5 the
    // offset is 0.5, so moving the finger to 3 puts the slot at 3.5 instead of making it jump.
    _offset = _previousPlace - RTToWorld(data.position);
    // The dragged slot travels under the finger and would catch the ray itself; with its collider
    // off, the drop finds the slot beneath. EndDrag switches it on again.
    slot->SetCollision(false);
    // The popup would act on a squad that is on its way elsewhere.
    if (UI::UIUnitShelfs* popup = _unitPanel.Get()) popup->Hide();
    AudioManager::Play(EventNames::Drag_Card);
}

void ShipInfo::OnDrag(engine::PointerEventData& data) {
    ShipPlace::ShelfSquad* slot = _draggedPlace.Get();
    if (!slot) return;
    const engine::Vector3 at = RTToWorld(data.position) + _offset;
    const engine::Vector3 now = slot->transform().position();
    // Depth stays as it is, so the squad slides across the shelves without moving toward or away
    // from them.
    slot->transform().SetPosition(engine::Vector3(at.x, at.y, now.z));
}

// The card list is tested first and wins where it overlaps the shelves. A drop on neither, or on a
// place without a ship, asks nothing of the storage. Each of these ends in EndDrag, which redraws
// the places from the stored ships.
void ShipInfo::OnEndDrag(engine::PointerEventData& data) {
    ShipPlace::ShelfSquad* dragged = _draggedPlace.Get();
    // Reached when the drag never started, for example on an empty slot, or was cancelled by a
    // second finger.
    if (!dragged || _place < 0) {
        _draggedPlace.Reset();
        _place = -1;
        return;
    }
    ShipPlace& from = _shipPlaces[static_cast<std::size_t>(_place)];
    const int fromSlot = from.ObjectToIndex(dragged);
    const auto shown = dragged->UnitAndLevel();
    ShipStorage* storage = _shipStorage.Get();
    CardCollectionController* cards = _cardCollection.Get();
    const engine::RectTransform* cardList = cards ? cards->gameObject().GetComponent<engine::RectTransform>() : nullptr;

    if (storage && shown && cardList && engine::RectTransformUtility::RectangleContainsScreenPoint(*cardList, data.position)) {
        storage->DropSquadOnCards(_place, fromSlot, *shown, *cards);
    } else if (storage && shown) {
        ShipPlace::ShelfSquad* target = SlotAt(data.position);
        ShipPlace* to = ShelfSquadToPlace(target);
        if (to && to->Ship()) storage->SwapSlots(_place, fromSlot, PlaceIndex(to), to->ObjectToIndex(target), *shown);
    }
    EndDrag();
}

// Shared by a finished drop and a cancelled one, so it must not rely on the storage having
// changed.
void ShipInfo::EndDrag() {
    UpdateShips();
    if (ShipPlace::ShelfSquad* dragged = _draggedPlace.Get()) dragged->SetCollision(true);
    _draggedPlace.Reset();
    _place = -1;
    _previousPlace = engine::Vector3::zero();
    _offset = engine::Vector3::zero();
}

// Without a profile or village the answer is no. With a maxLevel of 5, level 4 can still rise and
// level 5 cannot.
bool ShipInfo::ShipyardCanRise() {
    auto profile = PlayerData::Registered();
    auto village = profile ? profile->Village() : nullptr;
    if (!village) return false;
    return village->ShipyardLevel() < Configs::Instance().GetBuildingConfig(BuildingType::Shipyard, 0).maxLevel;
}

void ShipInfo::OnPointerClick(engine::PointerEventData& data) {
    if (_draggedPlace || isBlockClick) return;
    engine::RaycastHit hit;
    ShipPlace::ShelfSquad* slot = SlotAt(data.position, &hit);
    // Something was hit, but it is no slot. At the top shipyard level this is skipped, and the
    // null slot then leads to no place and no selection.
    if (!slot && hit.collider() && ShipyardCanRise()) {
        if (Tip* tip = _tip.Get()) {
            tip->transform().SetPosition(WorldToRT(hit.transform()->position()));
            tip->gameObject().SetActive(true);
        }
        return;
    }
    if (ShipPlace* place = ShelfSquadToPlace(slot)) SelectUnit(*place, place->ObjectToIndex(slot));
}

// An empty slot or an index outside the ship gives no unit, so the tap is ignored and an open
// popup stays as it is.
void ShipInfo::SelectUnit(ShipPlace& place, int slot) {
    if (!place.Ship() || !place.Ship()->GetUnit(slot)) return;
    UI::UIUnitShelfs* popup = _unitPanel.Get();
    if (!popup) return;
    const UnitAndLevel shown = *place.Ship()->GetUnit(slot);
    // The actions carry the squad as it is now, so they are set anew for each selection.
    SetPopupActions(PlaceIndex(&place), slot, shown);
    popup->HighlightUnitCard(shown);
    popup->SetPosition(WorldToRT(place.GetIndexedPos(slot)));
    AudioManager::Play(EventNames::Click_Units_Card);
}

void ShipInfo::SetPopupActions(int shipIndex, int slot, const UnitAndLevel& shown) {
    UI::UIUnitShelfs* popup = _unitPanel.Get();
    if (!popup) return;
    // The popup keeps these actions and may outlive this component, so they hold a reference that
    // is tested when pressed. Indices and squad are copied, since the caller's `shown` is gone by
    // then.
    engine::Ref<ShipInfo> self(this);
    popup->SetActions([self, shipIndex, slot, shown] { if (self) self->UpgradeAt(shipIndex, slot, shown); },
                      [self, shipIndex, slot, shown] { if (self) self->DismantleAt(shipIndex, slot, shown); });
}

void ShipInfo::UpgradeAt(int shipIndex, int slot, const UnitAndLevel& shown) {
    ShipStorage* storage = _shipStorage.Get();
    CardCollectionController* cards = _cardCollection.Get();
    if (!storage || !cards || shipIndex < 0 || shipIndex >= static_cast<int>(_shipPlaces.size())) return;
    // A refusal leaves the shelves and the popup untouched.
    if (!storage->UpgradeSquad(shipIndex, slot, shown, *cards)) return;
    _shipPlaces[static_cast<std::size_t>(shipIndex)].RefreshSlots();
    const UnitAndLevel raised(shown.unitType, shown.level + 1);
    if (UI::UIUnitShelfs* popup = _unitPanel.Get()) {
        popup->HighlightUnitCard(raised);
        // The old actions still name the squad at its former level. After a rise from 3 to 4 they
        // must name level 4, or a second press would ask to upgrade a squad the slot no longer
        // holds.
        SetPopupActions(shipIndex, slot, raised);
    }
}

void ShipInfo::DismantleAt(int shipIndex, int slot, const UnitAndLevel& shown) {
    ShipStorage* storage = _shipStorage.Get();
    CardCollectionController* cards = _cardCollection.Get();
    if (!storage || !cards || shipIndex < 0 || shipIndex >= static_cast<int>(_shipPlaces.size())) return;
    if (!storage->DismantleSquad(shipIndex, slot, shown, *cards)) return;
    _shipPlaces[static_cast<std::size_t>(shipIndex)].RefreshSlots();
    // The squad is gone from the slot, so the popup has nothing left to act on.
    if (UI::UIUnitShelfs* popup = _unitPanel.Get()) popup->Hide();
}
