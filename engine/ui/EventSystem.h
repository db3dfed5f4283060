#pragma once
// Turns pointer input into UI events, once a frame in the early-update phase (after layouts
// are rebuilt). `current()` is the enabled one (or the last one, while all are disabled);
// disabling it stops all UI input. A click fires on release when the pointer is released over
// an object whose click handler (found bubbling up from the topmost hit) is the object that
// took the press, and no drag began since; a drag begins once the pointer is at least the drag
// threshold (pixels) from where it was pressed, and its events stay with the object found at
// the press.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIInputSource.h"

namespace engine {

class EventSystem : public Component {
public:
    static EventSystem* current();

    // Pixels before a press becomes a drag; negative takes the input source's threshold.
    int pixelDragThreshold = -1;
    float dragThreshold() const;

    // Every UI hit under the point, topmost first.
    void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& out) const;
    RaycastResult RaycastTop(const Vector2& screenPoint) const;
    // Some tracked pointer (or the given one) is over a UI object.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // The tracked state of a pointer, or nothing once it is gone.
    const PointerEventData* GetPointerData(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* go);

    // One frame of input; the UI system calls it.
    void Process(IUIInputSource& input);
    static void ProcessCurrent(IUIInputSource& input);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Tracked {
        PointerEventData data;
        bool pressed = false;
    };
    void ProcessPointers();
    // Typing goes to the selected object's input field while it is being edited.
    void ProcessTyping(const std::string& typed);
    void Press(PointerEventData& d, bool touch);
    void Release(PointerEventData& d, bool touch);
    void Drag(PointerEventData& d);
    void EnterExit(PointerEventData& d, GameObject* target);
    void ClearPointers();

    struct LastClick {
        Ref<GameObject> press;
        float time = 0.0f;
        int count = 0;
    };
    std::map<int, Tracked> pointers_;
    bool processing_ = false;
    bool clearRequested_ = false;  // disabled from a handler: drop the pointers once it returns
    std::map<int, LastClick> lastClicks_;  // touches end with their release; double taps need this
    Ref<GameObject> selected_;
    std::vector<PointerInput> frame_;
};

}  // namespace engine
