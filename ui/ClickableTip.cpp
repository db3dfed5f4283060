#include "ui/ClickableTip.h"

#include <algorithm>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "ui/MainCanvas.h"

void ClickableTip::OnEnable() {
    engine::GameObject& object = engine::UI::CreateUIObject("InvisibleButton", &transform());
    auto& closer = object.AddComponent<CliclableInvisibleButton>();
    engine::Ref<ClickableTip> self(this);
    closer.OnClick = [self] {
        if (self) self->OnClick();
    };
    closer.SetDependentTip(this);
}

void ClickableTip::CliclableInvisibleButton::SetDependentTip(Tip* tip) {
    InvisibleButton::SetDependentTip(tip);
    if (!tip) return;
    tip->gameObject().SetActive(false);
    // The copy is made from the hidden tip, so it stays hidden until it has lost its tip part.
    engine::GameObject& copy = engine::Instantiate(tip->gameObject(), &transform());
    copy.transform().SetPosition(tip->transform().position());

    // Keep the whole copy on screen: its centre at least half its width in pixels from either edge.
    // Sizes become pixels with the main canvas's scale; a scene without one uses its root canvas.
    engine::Canvas* canvas = MainCanvas::InstanceExists() ? MainCanvas::Instance().Canvas() : nullptr;
    if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->rootCanvas().scaleFactor() : 1.0f;
    const auto* rect = dynamic_cast<engine::RectTransform*>(&copy.transform());
    const float h = (rect ? rect->rect().width : 0.0f) * scale * 0.5f;
    engine::Vector3 position = copy.transform().position();
    position.x = std::clamp(position.x, h, std::max(h, static_cast<float>(engine::Screen::width()) - h));
    copy.transform().SetPosition(position);

    std::vector<Tip*> tipParts = copy.GetComponents<Tip>();
    for (Tip* part : tipParts) engine::DestroyImmediate(*part);
    auto& handler = copy.AddComponent<ClickHandler>();
    copy.SetActive(true);
    engine::Ref<CliclableInvisibleButton> self(this);
    handler.OnClick = [self] {
        if (!self) return;
        if (auto onClick = self->OnClick) onClick();
        if (self) self->Close();
    };
}
