#pragma once
// One ship's row in the 3D shelves scene: an anchor per slot, the slot objects made on them at
// run time, the placeholder shown while the place has no ship, and the effect over a ship that
// was just added. A plain record of the shelves view's list.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "foundation/army/UnitAndLevel.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

class Ship;

class ShipPlace {
public:
    class ShelfSquad;

    static constexpr float SlotColliderSize = 3.0f;

    // One anchor per slot, in slot order.
    std::vector<engine::Ref<engine::GameObject>> _handlers;
    // The ship was just added; its effect plays the next time the view is enabled.
    bool newCreated = false;
    // Handed down by the view on every refresh.
    engine::Template Pedestal;
    engine::Template Saw;
    engine::Template FXCreated;

    const std::shared_ptr<::Ship>& Ship() const { return _ship; }
    // A ship refreshes the slots (the placeholder goes at once); none shows the placeholder.
    void SetShip(std::shared_ptr<::Ship> ship);
    void PlayFx();
    // The slot objects, not the anchors; index = slot.
    std::vector<ShelfSquad*> Handlers() const;
    int ObjectToIndex(const ShelfSquad* slot) const;
    engine::Vector3 GetIndexedPos(int slot) const;
    engine::GameObject* SawObject() const { return _saw.Get(); }
    // Every slot object back on its anchor showing the ship's squad (new objects where missing).
    void RefreshSlots();

private:
    engine::Vector3 Centroid() const;

    std::shared_ptr<::Ship> _ship;
    std::vector<engine::Ref<ShelfSquad>> _shelfSquads;
    engine::Ref<engine::GameObject> _saw;
};

// A slot object: the squad shown on one slot, with the collider the view's rays find.
class ShipPlace::ShelfSquad : public engine::Component {
public:
    engine::Template Pedestal;

    const std::optional<::UnitAndLevel>& UnitAndLevel() const { return _unitAndLevel; }
    // A different value respawns the models; the same value changes nothing.
    void SetUnitAndLevel(const std::optional<::UnitAndLevel>& value);
    void SetCollision(bool on);
    // How often the models were respawned.
    int respawns() const { return respawns_; }

    static ShelfSquad& Create(const engine::Template& pedestal);

private:
    void Respawn();

    std::optional<::UnitAndLevel> _unitAndLevel;
    engine::Ref<engine::BoxCollider> _collider;
    int respawns_ = 0;
};
