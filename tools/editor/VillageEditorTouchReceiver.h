#pragma once
// The editor's pointer surface over the whole canvas: clicks and drags inside the controller's
// rectangle go on to it; a held press fires onTouch every frame, and onTouchWhenInactive (the
// camera's turn, zoom and pan) while rotation is allowed.
#include <set>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"
#include "foundation/input/IInputHandler.h"

namespace VillageEditor {

class VillageEditorController;

class VillageEditorTouchReceiver : public engine::Component, public BQInterfaces::InputHandlerEvents {
public:
    engine::UIEvent<> onTouch;
    engine::UIEvent<> onTouchWhenInactive;
    engine::Ref<VillageEditorController> VillageController;
    bool CanRotate = true;
    bool pointerDown = false;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void Update() override;

private:
    bool Inside(const engine::PointerEventData& data);
    // A drag whose begin went to the controller always gets its end, wherever the finger lifts,
    // so no member is left half dragged.
    std::set<int> _forwardedDrags;
};

}  // namespace VillageEditor
