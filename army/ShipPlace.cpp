/*
 * Keeps a row of shelf objects in step with one ship. SetShip leads to RefreshSlots, which pairs
 * anchors, slot objects and ship slots by index: it makes a slot object where none exists, hands
 * it the squad and moves it onto its anchor. A slot object rebuilds its models only when the squad
 * differs from the one it holds. Without a ship, a placeholder stands at the mean position of the
 * live anchors. The templates must be set before SetShip, since slots and placeholder are made
 * from them.
 */
#include "army/ShipPlace.h"

#include <exception>
#include <string>

#include "army/Ship.h"
#include "army/SquadModels.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "foundation/assets/Layers.h"

void ShipPlace::SetShip(std::shared_ptr<::Ship> ship) {
    _ship = std::move(ship);
    if (_ship) {
        if (engine::GameObject* saw = _saw.Get()) engine::DestroyImmediate(*saw);
        _saw.Reset();
        RefreshSlots();
    } else if (!_saw) {
        // Reached only while no placeholder exists, so repeated calls without a ship do not stack
        // them.
        engine::GameObject& saw = engine::Instantiate(Saw, Centroid(), engine::Quaternion::identity());
        _saw = &saw;
    }
}

void ShipPlace::RefreshSlots() {
    if (!_ship) return;
    for (std::size_t k = 0; k < _handlers.size(); ++k) {
        if (k >= _shelfSquads.size()) _shelfSquads.resize(k + 1);
        if (!_shelfSquads[k]) _shelfSquads[k] = &ShelfSquad::Create(Pedestal);
        ShelfSquad& slot = *_shelfSquads[k];
        slot.SetUnitAndLevel(_ship->GetUnit(static_cast<int>(k)));
        // The models hang under the slot's transform and may just have been built at its old
        // position; this move carries them to the anchor.
        slot.transform().SetPosition(GetIndexedPos(static_cast<int>(k)));
    }
}

void ShipPlace::PlayFx() {
    if (!newCreated) return;
    engine::Instantiate(FXCreated, Centroid(), engine::Quaternion::identity());
    engine::Debug::Log("FXCreated");
    newCreated = false;
}

// Entries without a live object are skipped, so positions in the result match slot indices only
// while all slot objects live. ObjectToIndex searches the full list instead.
std::vector<ShipPlace::ShelfSquad*> ShipPlace::Handlers() const {
    std::vector<ShelfSquad*> slots;
    for (const auto& slot : _shelfSquads)
        if (ShelfSquad* live = slot.Get()) slots.push_back(live);
    return slots;
}

// Answers -1 for null too; without that check, null would match an entry whose object is gone.
int ShipPlace::ObjectToIndex(const ShelfSquad* slot) const {
    for (std::size_t k = 0; k < _shelfSquads.size(); ++k)
        if (slot && _shelfSquads[k].Get() == slot) return static_cast<int>(k);
    return -1;
}

engine::Vector3 ShipPlace::GetIndexedPos(int slot) const {
    // A bad index and a missing anchor both give the zero vector, which a caller cannot tell from
    // an anchor at the origin.
    if (slot < 0 || slot >= static_cast<int>(_handlers.size())) return engine::Vector3::zero();
    const engine::GameObject* anchor = _handlers[static_cast<std::size_t>(slot)].Get();
    return anchor ? anchor->transform().position() : engine::Vector3::zero();
}

engine::Vector3 ShipPlace::Centroid() const {
    engine::Vector3 sum = engine::Vector3::zero();
    int count = 0;
    for (const auto& anchor : _handlers)
        if (const engine::GameObject* live = anchor.Get()) {
            sum += live->transform().position();
            ++count;
        }
    // Only live anchors count: with x at 0 and 4 and a third anchor gone, the result is 4 / 2 = 2.
    // With none, the zero sum is returned and nothing is divided by zero.
    return count ? sum / static_cast<float>(count) : sum;
}

ShipPlace::ShelfSquad& ShipPlace::ShelfSquad::Create(const engine::Template& pedestal) {
    engine::GameObject& object = engine::GameObject::Create("ShelfSquad");
    object.SetLayer(Layers::ShelvesNumber);
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.size = engine::Vector3(SlotColliderSize, SlotColliderSize, SlotColliderSize);
    auto& slot = object.AddComponent<ShelfSquad>();
    // Must be set before the first SetUnitAndLevel, because Respawn builds on this pedestal.
    slot.Pedestal = pedestal;
    slot._collider = &collider;
    return slot;
}

void ShipPlace::ShelfSquad::SetUnitAndLevel(const std::optional<::UnitAndLevel>& value) {
    // A new slot holds no value, so giving it none returns here without a respawn.
    if (value == _unitAndLevel) return;
    _unitAndLevel = value;
    Respawn();
}

void ShipPlace::ShelfSquad::SetCollision(bool on) {
    if (engine::BoxCollider* collider = _collider.Get()) collider->SetEnabled(on);
}

void ShipPlace::ShelfSquad::Respawn() {
    ++respawns_;
    engine::Transform& self = transform();
    // Only child 0 is removed, which relies on the squad being the slot's single child. It has to
    // go before the next one is built.
    if (self.childCount() > 0) engine::DestroyImmediate(self.GetChild(0)->gameObject());
    if (!_unitAndLevel) return;
    // The value is already stored at this point, so a squad that fails to build is not tried again
    // until a different value is set.
    try {
        engine::GameObject& squad = SquadModels::Build(*_unitAndLevel, Pedestal, self.position(), &self);
        SquadModels::SetLayerRecursively(squad, gameObject().layer());
    } catch (const std::exception& e) {
        // A squad size without a formation shows an empty shelf rather than stopping the refresh.
        engine::Debug::LogException(e);
    }
}
