/*
 * Small factories that create an object under a parent, set its rect and add the graphics on top.
 * Rect and Stretch place the object, Image and Text add one component each to an object that
 * already exists, and Button combines them: a coloured rect with a stretched child for its label.
 * That child's name, "Text", is what ties Button to LabelOf.
 */
#include "content/village/VillageUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace content::village::ui {

engine::GameObject& Rect(const std::string& name, engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 size,
                         engine::Vector2 offset, engine::Vector2 pivot) {
    engine::GameObject& go = engine::UI::CreateUIObject(name, &parent);
    auto& rect = engine::UI::Rect(go);
    // With both anchors on one point the parent's size adds nothing, so the size delta is the
    // whole size.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return go;
}

engine::GameObject& Stretch(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    engine::GameObject& go = engine::UI::CreateUIObject(name, &parent);
    auto& rect = engine::UI::Rect(go);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return go;
}

engine::Image& Image(engine::GameObject& object, const engine::Color& colour, bool raycastTarget) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(colour);
    image.raycastTarget = raycastTarget;
    return image;
}

engine::Text& Text(engine::GameObject& object, const std::string& text, float fontSize, const engine::Color& colour) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(colour);
    label.alignment = engine::TextAnchor::MiddleCenter;
    // Labels take no raycasts, so a press on a button's caption is left to the image behind it.
    label.raycastTarget = false;
    return label;
}

engine::Button& Button(const std::string& name, engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 size,
                       engine::Vector2 offset, const engine::Color& colour, const std::string& label, float fontSize) {
    engine::GameObject& go = Rect(name, parent, anchor, size, offset);
    auto& button = go.AddComponent<engine::Button>();
    button.targetGraphic = &Image(go, colour);
    Text(Stretch("Text", go.transform()), label, fontSize, engine::Color::white());
    return button;
}

// The button must have a child named "Text" holding a Text component, as Button builds it; neither
// lookup is checked.
engine::Text& LabelOf(engine::Button& button) {
    return *button.transform().Find("Text")->gameObject().GetComponent<engine::Text>();
}

}  // namespace content::village::ui
