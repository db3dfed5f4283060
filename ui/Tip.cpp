/*
 * Creates a closer each time a tip is enabled; a tap on the closer hides the tip and destroys the
 * closer.
 */
#include "ui/Tip.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "foundation/layout/SafeAreaSingletone.h"

void Tip::OnEnable() {
    engine::GameObject& closer = engine::UI::CreateUIObject("InvisibleButton", &transform());
    closer.AddComponent<InvisibleButton>().SetDependentTip(this);
}

void Tip::InvisibleButton::Awake() {
    // The image is there to receive touches, so it is transparent but not left out.
    gameObject().AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    auto& rect = engine::UI::Rect(gameObject());
    rect.SetParent(&SafeAreaSingletone::Instance().transform(), false);
    rect.SetLocalScale(engine::Vector3::one());
    // Last among its siblings, it lies over them and gets the tap first.
    rect.SetAsLastSibling();
    rect.StretchToParent();
}

void Tip::InvisibleButton::OnPointerClick(engine::PointerEventData&) { Close(); }

void Tip::InvisibleButton::Close() {
    if (Tip* tip = DependentTip()) tip->gameObject().SetActive(false);
    engine::DestroyImmediate(gameObject());
}
