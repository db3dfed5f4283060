#pragma once
// A small screen-space bar following a unit or building in battle: hidden until the first
// damage, it tweens its fill to the new health, fades five seconds after the last change and
// goes one second after death. Its fill's sprite tells the side.
#include <optional>
#include <utility>
#include <vector>

#include "battle/units/IHealth.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "foundation/core/MonoUpdateable.h"

class HealthBar : public Quenth::MonoUpdateable {
public:
    static constexpr float Delay = 5.0f;
    static constexpr float TweenTime = 0.5f;

    // Editor-set.
    engine::Ref<engine::Image> imageHealthBar;
    float baseSizeModifier = 20000.0f;
    bool doScale = true;
    float scalingModifier = 1.0f;

    // Binds the bar: the maximum is the health's points now.
    void SetHealth(BQInterfaces::Handle<BQInterfaces::IHealth> health);
    BQInterfaces::Handle<BQInterfaces::IHealth> GetHealth() const { return _health; }
    float Offset() const { return _offset; }
    void SetOffset(float offset) { _offset = offset; }
    void SetTarget(engine::Transform* target) { this->target = target; }
    float HealthPoints() const { return healthPoints; }
    bool Blending() const { return _blend; }

    void SetPositionAndSize();
    void ActivateOnDamage(int points);
    void HealthBarControll(int points);
    void DestroyHealthBar();
    void Fill(float amount);
    void TintChildren(const engine::Color& color);
    void SetColor();

    void Awake() override;
    void Tick() override;

private:
    engine::Vector3 _lastPosition;
    float _currentTime = 0.0f;
    bool _blend = false;
    engine::Ref<engine::Transform> target;
    float healthPoints = 0.0f;
    float _offset = 2.0f;
    BQInterfaces::Handle<BQInterfaces::IHealth> _health;
    engine::Ref<engine::Camera> mainCamera;
    engine::Vector2 sizeAspectRatio{1.0f, 1.0f};
    engine::tween::Tween fillTween;
    std::vector<std::pair<engine::Ref<engine::Image>, engine::tween::Tween>> children;

    engine::EventToken activateToken_ = 0;
    engine::EventToken damageToken_ = 0;
    engine::EventToken healToken_ = 0;
    engine::EventToken deadToken_ = 0;
};
