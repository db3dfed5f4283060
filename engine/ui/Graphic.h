#pragma once
// Base of everything drawn on a canvas: a colour, an optional material, whether it takes
// pointer hits, and a quad mesh that mesh effects (shadow, outline, gradient) modify. Hit tests
// ignore alpha: a fully transparent graphic still catches touches.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Canvas;
class RectTransform;
class Camera;

struct UIVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};

// Changes a graphic's vertices before they are drawn; runs in component order.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool raycastTarget = true;
    std::shared_ptr<Material> material;

    RectTransform& rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;
    // Within the rect and accepted by IsRaycastLocationValid.
    virtual bool Raycast(const Vector2& screenPoint, const Camera* camera) const;
    virtual bool IsRaycastLocationValid(const Vector2& /*screenPoint*/) const { return true; }

    // Quad vertices in local space (two triangles' worth as four corners, each quad 4 vertices),
    // after every mesh modifier on the object.
    std::vector<UIVertex> GetMesh() const;
    // Colour as drawn: the graphic's colour with the canvas groups' alpha applied.
    Color drawnColor() const;

protected:
    virtual void PopulateMesh(std::vector<UIVertex>& vertices) const;
    static void AddQuad(std::vector<UIVertex>& v, const Vector2& min, const Vector2& max, const Color& c,
                        const Vector2& uvMin = Vector2::zero(), const Vector2& uvMax = Vector2::one());
    void OnEnable() override;
    void OnDisable() override;
    void SetLayoutDirty();

    Color color_ = Color::white();
};

}  // namespace engine
