#pragma once
// Vertex data of the primitive meshes, as triangle lists: a unit box, a sphere of radius 0.5, a
// cylinder and a capsule 2 tall and 0.5 in radius, a 10×10 plane facing up and a unit quad
// facing -Z (towards a camera looking down +Z). Normals point outwards.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

class PrimitiveMeshes {
public:
    static const std::vector<MeshVertex>& Get(PrimitiveMesh mesh);
    static std::vector<MeshVertex> Build(PrimitiveMesh mesh);
};

}  // namespace engine
