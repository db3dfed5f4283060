#pragma once
// The full-screen touch surface of a scene: turns the UI event system's pointer events into the
// game's presses, releases, clicks (with its own distance rule), drags, and a touch-held event
// raised once a frame while the screen is pressed.
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"
#include "foundation/core/Singleton.h"
#include "foundation/input/IInputHandler.h"

namespace Quenth {

class TouchReceiver : public Singleton<TouchReceiver>, public BQInterfaces::InputHandlerEvents {
public:
    static constexpr const char* ClassName = "TouchReceiver";

    engine::UIEvent<> onTouch;
    engine::UIEvent<engine::PointerEventData&> onClick;

    // Set by the tutorial: drops clicks only; presses, drags and onTouch still pass.
    bool LockInput() const { return _lockInput; }
    void SetLockInput(bool locked) { _lockInput = locked; }
    bool pointerDown() const { return _pointerDown; }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void Update() override;

private:
    bool _lockInput = false;
    // One flag for every finger: the first finger to lift clears it.
    bool _pointerDown = false;
};

}  // namespace Quenth
