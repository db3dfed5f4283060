#pragma once
// A hand on the interface that presses and drags, over and over, from one point to another, to
// show the player which drag to make: up to the ship shelves, down to the barracks, or across
// the screen to turn the camera.
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Sequence.h"
#include "foundation/core/Singleton.h"

namespace engine {
class RectTransform;
}

namespace UI::Highlights {

class DragPointer : public Quenth::Singleton<DragPointer> {
public:
    static constexpr const char* ClassName = "DragPointer";

    // Editor data: the six rects under the hand's parent.
    engine::Ref<engine::RectTransform> _rectBottomToShop;
    engine::Ref<engine::RectTransform> _rectTopToShip;
    engine::Ref<engine::RectTransform> _rectTopToBarracks;
    engine::Ref<engine::RectTransform> _rectBottomToBarracks;
    engine::Ref<engine::RectTransform> _rectLeftToRotate;
    engine::Ref<engine::RectTransform> _rectRightToRotate;

    // From the element with that id up to the first free slot of the first ship.
    void ShowDragToUp(const std::optional<std::string>& id);
    void ShowDragToDown(const std::optional<std::string>& id);
    // Left to right on real time, so it keeps its pace while the game is slowed.
    void ShowDragToRight();
    // Stops and hides the hand.
    void KillAnimation();

    bool Playing() const { return _sequence.IsActive(); }
    // Where the shown drag starts and ends, in screen pixels.
    std::pair<engine::Vector2, engine::Vector2> Path() const { return _path; }
    const engine::tween::Sequence& sequence() const { return _sequence; }

protected:
    void Awake() override;

private:
    // Moves `rect` to the element's rect; false, with an error, when the id is not registered.
    bool MoveToElement(engine::RectTransform& rect, const std::optional<std::string>& id);
    void Play(engine::RectTransform& from, engine::RectTransform& to, float moveSeconds, bool realTime);

    engine::tween::Sequence _sequence;
    std::pair<engine::Vector2, engine::Vector2> _path;
};

}  // namespace UI::Highlights
