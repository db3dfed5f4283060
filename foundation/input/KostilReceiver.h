#pragma once
// The input surface of the home scene's village screen: like TouchReceiver, but clicks and drags
// go on to the village controller only while the pointer is inside that controller's screen
// rectangle, and a second touch-held event fires only while no village menu is open.
#include <set>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"
#include "foundation/core/Singleton.h"
#include "foundation/input/IInputHandler.h"
#include "foundation/input/IMenuSwitchboard.h"

namespace Quenth {

class KostilReceiver : public Singleton<KostilReceiver>, public BQInterfaces::InputHandlerEvents {
public:
    static constexpr const char* ClassName = "KostilReceiver";

    engine::UIEvent<> onTouch;
    engine::UIEvent<> onTouchWhenInactive;

    bool LockInput() const { return _lockInput; }
    void SetLockInput(bool locked) { _lockInput = locked; }
    bool pointerDown = false;

    // Scene links, both required. The switchboard implements IMenuSwitchboard; the village
    // controller is a UI component (its rect transform is the village area) implementing the
    // click and the three drag handler interfaces.
    engine::Ref<engine::Component> _uIVillageManager;
    engine::Ref<engine::Component> villageController;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool InsideVillage(const engine::PointerEventData& data) const;
    template <class Handler>
    Handler* Village() const;

    bool _lockInput = false;
    // Pointers whose begin of drag went on to the village: their end always follows, so a
    // dragged building is never left hanging when the finger lifts outside the rectangle.
    std::set<int> _forwardedDrags;
};

}  // namespace Quenth
