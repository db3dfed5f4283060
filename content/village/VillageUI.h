#pragma once
// Small builders for the village screen's interface, in the 1080 x 1920 units of its canvas:
// fixed-size rects, images, labels and buttons placed by anchor and offset.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace content::village::ui {

inline constexpr engine::Color Wood{0.36f, 0.24f, 0.14f, 0.95f};
inline constexpr engine::Color Parchment{0.93f, 0.86f, 0.68f, 1.0f};
inline constexpr engine::Color Ink{0.15f, 0.1f, 0.05f, 1.0f};
inline constexpr engine::Color Leaf{0.25f, 0.6f, 0.3f, 1.0f};
inline constexpr engine::Color Rust{0.75f, 0.3f, 0.2f, 1.0f};
inline constexpr engine::Color Sky{0.25f, 0.5f, 0.8f, 1.0f};

// A rect of `size` whose pivot sits at `anchor` of the parent, moved by `offset`.
engine::GameObject& Rect(const std::string& name, engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 size,
                         engine::Vector2 offset = {}, engine::Vector2 pivot = {0.5f, 0.5f});
// A rect stretched over the parent's anchor box.
engine::GameObject& Stretch(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin = {0, 0},
                            engine::Vector2 anchorMax = {1, 1});
engine::Image& Image(engine::GameObject& object, const engine::Color& colour, bool raycastTarget = true);
// A label filling its object.
engine::Text& Text(engine::GameObject& object, const std::string& text, float fontSize, const engine::Color& colour = Ink);
// A coloured rect with a button and a centred label child "Text".
engine::Button& Button(const std::string& name, engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 size,
                       engine::Vector2 offset, const engine::Color& colour, const std::string& label, float fontSize = 40.0f);
engine::Text& LabelOf(engine::Button& button);

}  // namespace content::village::ui
