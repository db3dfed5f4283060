/*
 * Gives the scene builders one call for each basic UI element, placed by anchors that are
 * fractions of the parent. Panel is the coloured base, Label the centred text, and Button combines
 * the two by adding a button component to a panel and a label inside it.
 */
#include "content/UIBuild.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace content::ui {

engine::GameObject& Canvas(const std::string& name, int sortingOrder) {
    return engine::UI::CreateCanvas(name, sortingOrder).gameObject();
}

engine::GameObject& EventSystem() {
    engine::GameObject& go = engine::GameObject::Create("EventSystem");
    go.AddComponent<engine::EventSystem>();
    return go;
}

engine::GameObject& Panel(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin,
                          engine::Vector2 anchorMax, const engine::Color& colour) {
    engine::GameObject& go = engine::UI::CreateUIObject(name, &parent);
    auto& rect = engine::UI::Rect(go);
    rect.SetAnchors(anchorMin, anchorMax);
    // With no extra size the rect is exactly the area between its anchors: 0.1 to 0.9 of a parent
    // 1000 wide gives 800, and it follows the parent when that resizes.
    rect.SetSizeDelta({0.0f, 0.0f});
    go.AddComponent<engine::Image>().SetColor(colour);
    return go;
}

engine::Text& Label(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin,
                    engine::Vector2 anchorMax, const std::string& text, float fontSize) {
    engine::GameObject& go = engine::UI::CreateUIObject(name, &parent);
    auto& rect = engine::UI::Rect(go);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& label = go.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.alignment = engine::TextAnchor::MiddleCenter;
    // Labels take no pointer hits, so a tap on a button's caption reaches the button's image
    // beneath it.
    label.raycastTarget = false;
    return label;
}

engine::Button& Button(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin,
                       engine::Vector2 anchorMax, const engine::Color& colour, const std::string& text) {
    engine::GameObject& go = Panel(name, parent, anchorMin, anchorMax, colour);
    auto& button = go.AddComponent<engine::Button>();
    // Panel has just added this image, so the lookup finds it.
    button.targetGraphic = go.GetComponent<engine::Image>();
    Label("Text", go.transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, text, 48.0f);
    return button;
}

}  // namespace content::ui
