#pragma once
// An animated on/off switch on a toggle: the knob slides between two places, one of two images
// shows, and an icon turns green or red with the state.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
class Image;
class Toggle;
class Transform;
}  // namespace engine

class ToggleTweener : public engine::Component {
public:
    engine::Ref<engine::Transform> toggledPosition;
    engine::Ref<engine::Transform> untoggledPosition;
    engine::Ref<engine::Transform> toggleSlider;
    engine::Ref<engine::GameObject> toggledImage;
    engine::Ref<engine::GameObject> untoggledImage;
    engine::Ref<engine::Image> _imageToggle;
    float sliderMoveTime = 0.2f;
    engine::tween::Ease sliderMoveEasing = engine::tween::Ease::OutQuad;
    std::shared_ptr<engine::Sprite> _greenSprite;
    std::shared_ptr<engine::Sprite> _redSprite;

    void VisualizeToggle(bool active);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Toggle> toggle_;
};
