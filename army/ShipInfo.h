#pragma once
// The army tab's 3D shelves, shown by a texture view: maps screen points into the shelves scene
// and finds the slot under a finger with a ray. A squad is dragged from one slot onto any other
// slot of any ship (moving or swapping), or onto the card list (turned back into cards); a tap
// opens its popup. Cards and barracks squads dropped on a slot ask it which slot lies there.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "army/ShipPlace.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine
namespace UI {
class UIUnitShelfs;
}
class CardCollectionController;
class Ship;
class ShipStorage;
class Tip;

class ShipInfo : public engine::Component,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    static constexpr float RayLength = 1000.0f;

    // A slot of a ship, as a drop finds it.
    struct ShelfSlot {
        std::shared_ptr<Ship> ship;
        int shipIndex = -1;
        int slot = -1;
    };

    std::vector<ShipPlace> _shipPlaces;
    engine::Ref<ShipStorage> _shipStorage;
    // Its rectangle is where a shelf squad is dropped to be turned back into cards.
    engine::Ref<CardCollectionController> _cardCollection;
    engine::Ref<engine::Camera> _renderCamera;
    engine::Ref<engine::RectTransform> _textureView;
    engine::Template _pedestal;
    engine::Template _saw;
    engine::Template _createdFX;
    std::array<engine::Vector3, 3> _planePoints{};
    engine::Ref<UI::UIUnitShelfs> _unitPanel;
    // Shown over a tapped part of the scene that is not a slot while the shipyard can rise.
    engine::Ref<Tip> _tip;
    // While set, taps select nothing (the tutorial sets it).
    bool isBlockClick = false;

    const std::vector<ShipPlace>& ShipPlaces() const { return _shipPlaces; }
    std::vector<ShipPlace>& ShipPlaces() { return _shipPlaces; }
    void UpdateShips();
    // The slot under the first touch; none when no touch is listed or no slot lies there.
    std::optional<ShelfSlot> GetArmyAndIndex();
    void SelectUnit(ShipPlace& place, int slot);
    // Over the first empty slot of place 0 (slot 0 when it is full), in screen pixels.
    engine::Vector2 GetPositionToTutorial();
    // Touch 0 (the mouse on the desktop); none while no touch is listed.
    static std::optional<engine::Vector2> TouchPoint();
    // Whether a screen point lies on the texture view.
    bool ContainsScreenPoint(const engine::Vector2& screenPoint) const;

    engine::Vector3 RTToWorld(const engine::Vector2& screenPoint) const;
    engine::Vector3 WorldToRT(const engine::Vector3& worldPoint) const;
    bool Cast(const engine::Vector2& screenPoint, engine::RaycastHit& hit) const;
    ShipPlace* ShelfSquadToPlace(const ShipPlace::ShelfSquad* slot);

    bool IsDragging() const { return static_cast<bool>(_draggedPlace); }

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void MarkFX();
    // Every place refreshed, the dragged slot's collider back on and the drag forgotten.
    void EndDrag();
    ShipPlace::ShelfSquad* SlotAt(const engine::Vector2& screenPoint, engine::RaycastHit* hit = nullptr) const;
    int PlaceIndex(const ShipPlace* place) const;
    // The shipyard can still rise: taps on the scene's other colliders show the tip.
    static bool ShipyardCanRise();
    // The popup's two actions act on the slot while it still holds `shown`.
    void SetPopupActions(int shipIndex, int slot, const UnitAndLevel& shown);
    void UpgradeAt(int shipIndex, int slot, const UnitAndLevel& shown);
    void DismantleAt(int shipIndex, int slot, const UnitAndLevel& shown);

    engine::Ref<ShipPlace::ShelfSquad> _draggedPlace;
    engine::Vector3 _previousPlace;
    engine::Vector3 _offset;
    int _place = -1;
    bool warnedPlaceless_ = false;
};
