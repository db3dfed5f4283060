/*
 * After SetHealth the bar is driven by the health's events: the first damage shows it, each change
 * restarts the fill, the tint and the fade timer, and death unhooks it and schedules its
 * destruction. Tick only follows the target and counts down to the fade. Tints and fills are
 * tweens kept in fields, so a new one can end the one before it.
 */
#include "battle/units/HealthBar.h"

#include "battle/units/BQInterfaces.h"
#include "battle/units/SidedData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlaceholderArt.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/layout/UITweens.h"

void HealthBar::Awake() {
    mainCamera = engine::Camera::main();
    const engine::Vector3 scale = transform().localScale();
    // Height relative to width, kept because SetPositionAndSize overwrites the scale: a scale of
    // (2, 0.5) gives (1, 0.25). A zero width falls back to a square.
    sizeAspectRatio = engine::Vector2(1.0f, scale.x != 0.0f ? scale.y / scale.x : 1.0f);
    children.clear();
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* image = transform().GetChild(i)->gameObject().GetComponent<engine::Image>())
            children.emplace_back(image, engine::tween::Tween());
    // Hidden last, once the camera, the ratio and the child images have been collected.
    gameObject().SetActive(false);
}

void HealthBar::SetHealth(BQInterfaces::Handle<BQInterfaces::IHealth> health) {
    _health = std::move(health);
    BQInterfaces::IHealth* h = _health.Get();
    if (!h) return;
    // This is the divisor for every later fill, so the health's points must be set before binding.
    healthPoints = static_cast<float>(h->Points());
    if (healthPoints <= 0.0f)
        engine::Debug::LogError("[HealthBar] Bound to a health of {0} points: the bar stays full", h->Points());
    // The handlers hold a weak reference, as the health may outlive the bar.
    const engine::Ref<HealthBar> self(this);
    // Registered ahead of the lasting damage handler: activation starts a tint to clear, and
    // HealthBarControll has to follow it to replace that with the opaque one.
    activateToken_ = h->AddOnDamage([self](int p) {
        if (self) self->ActivateOnDamage(p);
    });
    damageToken_ = h->AddOnDamage([self](int p) {
        if (self) self->HealthBarControll(p);
    });
    healToken_ = h->AddOnHeal([self](int p) {
        if (self) self->HealthBarControll(p);
    });
    deadToken_ = h->AddOnDead([self] {
        if (self) self->DestroyHealthBar();
    });
}

void HealthBar::ActivateOnDamage(int) {
    // Listens for one damage only; later ones go just to HealthBarControll.
    if (BQInterfaces::IHealth* h = _health.Get()) h->RemoveOnDamage(activateToken_);
    activateToken_ = 0;
    gameObject().SetActive(true);
    TintChildren(engine::Color(1, 1, 1, 0));
    SetColor();
    SetPositionAndSize();
}

void HealthBar::HealthBarControll(int points) {
    TintChildren(engine::Color(1, 1, 1, 1));
    _blend = true;
    // Restarting the timer here keeps the bar visible for the full delay after the latest change.
    _currentTime = 0.0f;
    // A bar bound at no points has no scale to show a share on.
    Fill(healthPoints > 0.0f ? static_cast<float>(points) / healthPoints : 1.0f);
}

void HealthBar::Fill(float amount) {
    // Completing jumps to the old goal, so the new tween starts from the last reported health
    // rather than from a half-way value.
    if (fillTween.IsActive()) fillTween.Complete();
    engine::Image* image = imageHealthBar.Get();
    if (!image) return;
    const engine::Ref<engine::Image> r(image);
    fillTween = engine::tween::To([r] { return r ? r->fillAmount() : 0.0f; },
                                  [r](float v) { if (r) r->SetFillAmount(v); }, amount, TweenTime)
                    .SetTarget(*image);
}

void HealthBar::TintChildren(const engine::Color& color) {
    for (auto& [image, tween] : children) {
        if (!image) continue;
        // Two tints running on one image would write its colour against each other.
        if (tween.IsActive()) tween.Kill();
        tween = UITweens::Colour(*image, color, TweenTime);
    }
}

void HealthBar::SetColor() {
    engine::Image* image = imageHealthBar.Get();
    engine::Transform* followed = target.Get();
    if (!image || !followed || !Scriptables::Has<SidedData>()) return;
    std::optional<Side> side;
    // A unit takes its side from its squad, a building answers for itself. Without a side the
    // sprite stays as it is.
    if (const auto* unit = followed->gameObject().GetComponent<BQInterfaces::IUnit>()) {
        if (const auto squad = unit->Squad()) side = squad->GetSide();
    } else if (const auto* sided = followed->gameObject().GetComponent<BQInterfaces::ISidedClasable>()) {
        side = sided->GetSide();
    }
    if (!side) return;
    const Sprite& sprite = Scriptables::GetScriptable<SidedData>()->sprite[*side];
    image->SetSprite(engine::PlaceholderArt::Tile(sprite.name, sprite.color, sprite.label));
}

void HealthBar::Tick() {
    SetPositionAndSize();
    if (_blend && _currentTime < Delay) _currentTime += engine::Time::deltaTime();
    if (_blend && _currentTime >= Delay) {
        _currentTime = 0.0f;
        _blend = false;
        TintChildren(engine::Color(1, 1, 1, 0));
    }
}

void HealthBar::SetPositionAndSize() {
    // The last position is kept once the target is gone, so a dying bar stays where the unit
    // stood.
    if (engine::Transform* followed = target.Get()) _lastPosition = followed->position();
    if (!mainCamera) mainCamera = engine::Camera::main();
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    // The offset is applied in world space, before projection, so its height on screen shrinks
    // with distance.
    const engine::Vector3 screen = camera->WorldToScreenPoint(_lastPosition + engine::Vector3(0.0f, _offset, 0.0f));
    transform().SetPosition(engine::Vector3(screen.x, screen.y, 0.0f));
    if (!doScale) return;
    const float distance = engine::Vector3::Distance(_lastPosition, camera->transform().position());
    if (distance <= 0.0f) return;
    // Scale falls with distance: at the default modifiers a distance of 50 gives k = 20000 / 50 =
    // 400, and a ratio of (1, 0.25) makes the scale (400, 100).
    const float k = baseSizeModifier / distance * scalingModifier;
    transform().SetLocalScale(engine::Vector3(k * sizeAspectRatio.x, k * sizeAspectRatio.y, 0.0f));
}

void HealthBar::DestroyHealthBar() {
    if (BQInterfaces::IHealth* h = _health.Get()) {
        // Unhooked first, so no later change can tint the bar opaque again while it fades.
        h->RemoveOnDamage(damageToken_);
        h->RemoveOnHeal(healToken_);
        h->RemoveOnDead(deadToken_);
    }
    // The one-second wait leaves room for the half-second fade and the emptying fill started
    // below.
    engine::Destroy(gameObject(), 1.0f);
    TintChildren(engine::Color(1, 1, 1, 0));
    Fill(0.0f);
}
