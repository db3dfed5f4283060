#pragma once
// How a renderer is coloured: named colour and float properties, an optional main texture.
// The main colour is the property named by `colorProperty` ("_Color" unless the material names
// another, such as "Pick_Color"); front ends draw with it. Shared between renderers.
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Material {
public:
    explicit Material(std::string name = "Default-Material", const Color& color = Color::white(),
                      std::string colorProperty = "_Color")
        : name(std::move(name)), colorProperty(std::move(colorProperty)) {
        colors_[this->colorProperty] = color;
    }

    std::string name;
    std::shared_ptr<Texture2D> mainTexture;
    // Where and how often the main texture is laid across a UI image: uv × scale + offset.
    Vector2 mainTextureOffset{0.0f, 0.0f};
    Vector2 mainTextureScale{1.0f, 1.0f};

    Color color() const { return GetColor(colorProperty); }
    void SetColor(const Color& c) { colors_[colorProperty] = c; }
    // Which colour property is the main colour.
    std::string colorProperty;
    void SetColor(const std::string& property, const Color& c) { colors_[property] = c; }
    // Transparent black for a property never set.
    Color GetColor(const std::string& property) const {
        auto it = colors_.find(property);
        return it == colors_.end() ? Color::clear() : it->second;
    }
    void SetFloat(const std::string& property, float v) { floats_[property] = v; }
    float GetFloat(const std::string& property) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? 0.0f : it->second;
    }
    bool HasProperty(const std::string& property) const { return colors_.count(property) || floats_.count(property); }

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
};

}  // namespace engine
