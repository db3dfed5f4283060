#pragma once
// Small builders for the scenes' interface, as an editor would lay it out: rects placed by
// anchors in their parent, flat-colour panels, labels and buttons.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace content::ui {

// A root canvas scaled against 1080 × 1920, and an event system beside it when asked.
engine::GameObject& Canvas(const std::string& name, int sortingOrder = 0);
engine::GameObject& EventSystem();
// A rect covering the anchor box of its parent, with an image of `colour`.
engine::GameObject& Panel(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin,
                          engine::Vector2 anchorMax, const engine::Color& colour);
// A centred label filling its parent's anchor box.
engine::Text& Label(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin,
                    engine::Vector2 anchorMax, const std::string& text, float fontSize);
// A panel with a button and a label child named "Text".
engine::Button& Button(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin,
                       engine::Vector2 anchorMax, const engine::Color& colour, const std::string& text);

}  // namespace content::ui
