#pragma once
// How a renderer is coloured: named colour and float properties ("_Color" is the main colour),
// an optional main texture. Shared between renderers through shared_ptr.
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Material {
public:
    explicit Material(std::string name = "Default-Material", const Color& color = Color::white()) : name(std::move(name)) {
        colors_["_Color"] = color;
    }

    std::string name;
    std::shared_ptr<Texture2D> mainTexture;
    // Where and how often the main texture is laid across a UI image: uv × scale + offset.
    Vector2 mainTextureOffset{0.0f, 0.0f};
    Vector2 mainTextureScale{1.0f, 1.0f};

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { colors_["_Color"] = c; }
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
