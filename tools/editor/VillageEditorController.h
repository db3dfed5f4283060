#pragma once
// The editor's hand on the working village: picks a member with a tap, marks it, drags it
// over the grid and adds walls while W is held. None of the game's rules apply here.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/EventInterfaces.h"

class IVillageMember;
class Village;

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace VillageEditor {

class VillageEditorController : public engine::Component,
                                public engine::IPointerClickHandler,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
public:
    using Member = std::shared_ptr<IVillageMember>;

    static constexpr float GrabDistance = 5.0f;

    engine::Template _selectionMarkerTemplate;
    engine::Template _wallSelectionMarkerTemplate;
    std::shared_ptr<::Village> Village;

    engine::Event<Member> OnMemberSelected;

    const Member& SelectedMember() const { return _selectedMember; }
    // Replaces the marker and tells the listeners, also for the same member again.
    void SetSelectedMember(const Member& member);
    void ClearSelectedMember() { SetSelectedMember(nullptr); }
    void RemoveIfSelected(const Member& member);
    void SelectMember(const Member& member);
    engine::GameObject* Marker() const { return _marker.Get(); }
    const Member& DraggedBuilding() const { return _draggedBuilding; }
    bool IsDragging() const { return _isDragging; }
    engine::RectTransform* ScreenRect();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // While someone types into a field, letters are text, not commands.
    static bool TypingInField();

protected:
    void Update() override;

private:
    void Forget();

    Member _selectedMember;
    Member _draggedBuilding;
    engine::Ref<engine::GameObject> _marker;
    engine::Vector3 _grabOffset;
    bool _isDragging = false;
    engine::Ref<engine::RectTransform> _rect;
};

// The line every placement of the editor prints.
void LogAdded(const IVillageMember& member);

}  // namespace VillageEditor
