#pragma once
// The feel of every pressable button: shrinks it while pressed, plays the click sound, raises
// the button's click itself after the release (once the press animation has played out), and
// cancels the press when the finger slides off. The button is made non-interactable so that it
// no longer clicks by itself; its handlers stay on its own click event.
#include <array>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class ButtonAnimator : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::IPointerExitHandler {
public:
    static constexpr const char* ClickSound = "event:/Interface/Main_Click";

    const float _scaleFactor = 0.82f;
    const float _inDuration = 0.07f;
    const float _outDuration = 0.07f;

    // The rect that is scaled; the animator's own when empty.
    engine::Ref<engine::RectTransform> _tweenTarget;
    engine::RectTransform* TweenTarget() const;

    engine::Event<> OnClickBroken;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

    // Whether a screen point keeps a press alive: inside the touch area (the button's rect at
    // its rest size, stretched over children that stick out at its corners).
    bool IsInsideTouchArea(const engine::Vector2& point);

protected:
    void Awake() override;

private:
    engine::Routine BreakWatch(int pointerId);
    engine::Routine DelayedClick(float wait);
    void Click();
    void PressAnimation();
    void ReleaseAnimation();
    void StopTweens();
    const std::array<engine::Vector3, 4>& CornerOffsets();

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::RectTransform> _rect;
    engine::Vector3 _originalScale = engine::Vector3::one();
    engine::tween::Tween _in;
    engine::tween::Tween _out;
    bool down = false;
    bool exit = false;
    std::optional<std::array<engine::Vector3, 4>> wco;
};
