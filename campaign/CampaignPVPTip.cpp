/*
 * Leads the player from a locked mission to the raid button: it moves the strip to its default
 * screen, puts a pulsing glow behind the button and closes the campaign screen. The glow carries a
 * ClickHandler, which counts its age and watches for a touch, then swaps the endless pulse for a
 * shrink that ends in its destruction.
 */
#include "campaign/CampaignPVPTip.h"

#include "campaign/BattleButtonSingletone.h"
#include "campaign/CampaignScreen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "ui/ScreensScroll.h"

void CampaignPVPTip::OnClick() {
    if (ScreensScroll::InstanceExists()) ScreensScroll::Instance().MoveToScreen(ScreensScroll::defaultScreenIndex);
    if (BattleButtonSingletone::InstanceExists()) {
        engine::GameObject& raid = BattleButtonSingletone::Instance().gameObject();
        engine::Transform* parent = raid.transform().parent();
        engine::GameObject& glow = engine::UI::CreateUIObject("RaidGlow", parent);
        glow.AddComponent<ClickHandler>();
        auto& image = glow.AddComponent<engine::Image>();
        image.SetSprite(_glowSprite);
        // The glow takes no raycasts, so it cannot catch a tap meant for the button.
        image.raycastTarget = false;
        // First among its siblings, it is drawn behind the button.
        glow.transform().SetAsFirstSibling();
        const auto* from = raid.GetComponent<engine::RectTransform>();
        // Takes over the button's anchors, position and size, so GlowScale enlarges it around the
        // same spot.
        if (auto* rect = glow.GetComponent<engine::RectTransform>(); rect && from) {
            rect->SetAnchors(from->anchorMin(), from->anchorMax());
            rect->SetAnchoredPosition(from->anchoredPosition());
            rect->SetSizeDelta(from->sizeDelta());
        }
        glow.transform().SetLocalScale({GlowScale, GlowScale, GlowScale});
        const engine::Ref<engine::Image> target(image);
        const auto get = [target] { return target ? target->color() : engine::Color::white(); };
        const auto set = [target](const engine::Color& c) {
            if (target) target->SetColor(c);
        };
        engine::tween::Sequence pulse = engine::tween::NewSequence();
        // Fades out and back in, 0.7 s each way, so a cycle lasts 1.4 s. It loops without end, and
        // the target set on it is what lets KillAll in Remove find it.
        pulse.Append(engine::tween::To(get, set, engine::Color{1.0f, 1.0f, 1.0f, 0.0f}, PulseSeconds))
            .Append(engine::tween::To(get, set, engine::Color::white(), PulseSeconds));
        pulse.SetLoops(-1).SetTarget(glow.transform());
    }
    // By now the move has been requested; the screen's OnDisable hands the strip's current index
    // to the header.
    if (CampaignScreen::InstanceExists()) CampaignScreen::Instance().gameObject().SetActive(false);
}

void CampaignPVPTip::ClickHandler::Update() {
    // Without this guard each frame of the shrink would start the removal again.
    if (removing_) return;
    age_ += engine::Time::deltaTime();
    const bool touched = engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    if (age_ >= LifeSeconds || touched) Remove();
}

void CampaignPVPTip::ClickHandler::Remove() {
    removing_ = true;
    engine::Transform& shrinking = transform();
    // Must come before the shrink starts, or it would stop that as well.
    engine::tween::KillAll(shrinking);
    const engine::Ref<engine::GameObject> self(gameObject());
    engine::tween::Scale(shrinking, 0.0f, ShrinkSeconds).OnComplete([self] {
        if (self) engine::Destroy(*self);
    });
}
