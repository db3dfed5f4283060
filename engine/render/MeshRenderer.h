#pragma once
// A primitive mesh drawn with a material. `sharedMaterial` may be shared with other renderers;
// `material()` gives this renderer its own copy on first use, so changing it touches no one else.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Plane, Quad };

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    // A copy draws with the material the original draws with, shared until it asks for its own.
    MeshRenderer(const MeshRenderer& other)
        : Renderer(other), mesh(other.mesh), sharedMaterial(other.sharedMaterial), ownsInstance_(false) {}

    PrimitiveMesh mesh = PrimitiveMesh::Box;
    std::shared_ptr<Material> sharedMaterial;

    std::shared_ptr<Material> material() {
        if (!ownsInstance_) {
            sharedMaterial = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material());
            sharedMaterial->name += " (Instance)";
            ownsInstance_ = true;
        }
        return sharedMaterial;
    }
    void SetMaterial(std::shared_ptr<Material> m) {
        sharedMaterial = std::move(m);
        ownsInstance_ = true;
    }

private:
    bool ownsInstance_ = false;
};

}  // namespace engine
