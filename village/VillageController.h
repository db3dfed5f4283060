#pragma once
// The village screen's controller, on the screen's full rectangle: turns taps and drags from the
// village touch surface into selection, collection of produced money and moving of members, and
// shows the player's village while it is enabled. The developer keys W (free walls) and R (into
// the store) live here in developer builds.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "foundation/core/DeveloperBuild.h"
#include "ui/ShelvesTip.h"

class IVillageMember;
class StoreController;
class UnitCollectionController;
class UpgradeableBuilding;
class Village;

namespace engine {
class RectTransform;
}

class VillageController : public engine::Component,
                          public IBuildingSelection,
                          public engine::IPointerClickHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    using Member = std::shared_ptr<IVillageMember>;

    // A drag moves the selected member only when it begins this close to the model.
    static constexpr float GrabDistance = 5.0f;

    engine::Ref<StoreController> store;
    engine::Ref<UnitCollectionController> casern;
    // Squads-only selection; nothing turns it on.
    bool SelectOnlySquads = false;
    // W and R; on in developer builds, and only there can they be switched on.
    bool developerKeys = Quenth::DeveloperBuild;

    // Raised with the new selection, none when it is cleared.
    engine::Event<Member> OnBuildingSelected;

    std::shared_ptr<::Village> Village() const;
    const Member& SelectedMember() const { return selectedMember; }
    const Member& DraggedBuilding() const { return draggedBuilding; }
    bool IsDragging() const { return _isDragging; }
    engine::RectTransform* ScreenRect();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void SelectMember(const Member& member);
    void SelectBuilding(BuildingType buildingType) override;
    // Nobody is told.
    void ClearSelectedMember() { selectedMember.reset(); }
    // The selected building into the store (a running upgrade is cancelled without refund), a
    // selected squad into the barracks, a prop or random squad deleted.
    void MoveToStore();

    void SelectUpgraded(const std::shared_ptr<UpgradeableBuilding>& member);
    void ClearIfSelected(const Member& member);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SelectMemberAt(const Member& member, const engine::Vector2& pointer);
    // True when the selection collected instead of selecting.
    bool TryCollect(const Member& member, const engine::Vector2& screenPoint);
    static void Punch(engine::GameObject* model, float strength);

    Member selectedMember;
    Member draggedBuilding;
    engine::Vector3 grabOffset;
    bool _isDragging = false;
    engine::Ref<engine::RectTransform> _rect;
    engine::EventToken upgradedToken_ = 0;
    engine::EventToken removedToken_ = 0;
    std::shared_ptr<::Village> listenedVillage_;
};
