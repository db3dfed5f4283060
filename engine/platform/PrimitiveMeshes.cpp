/*
 * Generates the primitive shapes as plain triangle lists, with no index buffer, so shared corners
 * are repeated. Flat faces go through Quad; round bodies are a profile of samples that Revolve
 * sweeps around Y, with Cap closing the cylinder's ends. Build makes a fresh list on each call,
 * while Get builds the six shapes once and hands out references to them.
 */
#include "engine/platform/PrimitiveMeshes.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// A band between two profile samples costs 24 * 6 = 144 vertices, so a sphere of 16 bands takes
// 2304.
constexpr int kSegments = 24;
constexpr int kRings = 16;

void Quad(std::vector<MeshVertex>& out, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
          const Vector3& n) {
    const MeshVertex v[4] = {{a, n, {0, 0}}, {b, n, {0, 1}}, {c, n, {1, 1}}, {d, n, {1, 0}}};
    for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(v[k]);
}

void Box(std::vector<MeshVertex>& out) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            // The two axes after the normal's span the face, wrapping past Z: for axis 1 the
            // normal is on Y, u on Z and v on X.
            Vector3 n, u, v;
            n[axis] = sign;
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const Vector3 c = n * h;
            Quad(out, c - u - v, c - u + v, c + u + v, c + u - v, n);
        }
}

// A ring of `kSegments` around Y at height y and radius r; the vertex's normal given by `normal`.
Vector3 RingPoint(int segment, float y, float r) {
    const float a = static_cast<float>(segment) / kSegments * 2.0f * Mathf::PI;
    return {std::cos(a) * r, y, std::sin(a) * r};
}

// A surface of revolution from a profile of (radius, height, normal-radius, normal-y) samples.
void Revolve(std::vector<MeshVertex>& out, const std::vector<std::array<float, 4>>& profile) {
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const auto& p = profile[i];
        const auto& q = profile[i + 1];
        for (int s = 0; s < kSegments; ++s) {
            auto vert = [&](const std::array<float, 4>& k, int seg, float vCoord) {
                const Vector3 pos = RingPoint(seg, k[1], k[0]);
                // The direction comes from a unit circle, not from the position, so the normal
                // stays right at the poles, where the radius shrinks to nothing.
                const Vector3 dir = RingPoint(seg, 0.0f, 1.0f);
                const Vector3 n = Vector3(dir.x * k[2], k[3], dir.z * k[2]).normalized();
                return MeshVertex{pos, n, {static_cast<float>(seg) / kSegments, vCoord}};
            };
            // The v coordinate follows the sample index, not the length along the profile, so the
            // capsule's long straight side gets 1/17 of the texture, as its other bands do.
            const float v0 = static_cast<float>(i) / static_cast<float>(profile.size() - 1);
            const float v1 = static_cast<float>(i + 1) / static_cast<float>(profile.size() - 1);
            // Column s + 1 can be 24, which lands on column 0 again but with u = 1, so the texture
            // closes without running backwards.
            const MeshVertex a = vert(p, s, v0), b = vert(q, s, v1), c = vert(q, s + 1, v1), d = vert(p, s + 1, v0);
            for (const MeshVertex& m : {a, b, c, a, c, d}) out.push_back(m);
        }
    }
}

void Cap(std::vector<MeshVertex>& out, float y, float r, float ny) {
    // Cap vertices carry their own normal instead of sharing the side's, which keeps the rim a
    // hard edge in lighting.
    for (int s = 0; s < kSegments; ++s) {
        const Vector3 n(0, ny, 0);
        out.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        out.push_back({RingPoint(s, y, r), n, {0, 0}});
        out.push_back({RingPoint(s + 1, y, r), n, {1, 0}});
    }
}

// Half a sphere of radius r about height y, bottom (sign -1) or top (+1), from the equator out.
void Hemisphere(std::vector<std::array<float, 4>>& profile, float y, float r, float sign) {
    for (int i = 0; i <= kRings / 2; ++i) {
        const float a = static_cast<float>(i) / (kRings / 2) * Mathf::PI * 0.5f;
        const float radial = std::cos(a), up = std::sin(a) * sign;
        profile.push_back({radial * r, y + up * r, radial, up});
    }
}

}  // namespace

std::vector<MeshVertex> PrimitiveMeshes::Build(PrimitiveMesh mesh) {
    std::vector<MeshVertex> out;
    switch (mesh) {
        case PrimitiveMesh::Box: Box(out); break;
        case PrimitiveMesh::Sphere: {
            std::vector<std::array<float, 4>> profile;
            for (int i = 0; i <= kRings; ++i) {
                const float a = -Mathf::PI * 0.5f + static_cast<float>(i) / kRings * Mathf::PI;
                profile.push_back({std::cos(a) * 0.5f, std::sin(a) * 0.5f, std::cos(a), std::sin(a)});
            }
            Revolve(out, profile);
            break;
        }
        case PrimitiveMesh::Cylinder:
            Revolve(out, {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}});
            Cap(out, 1.0f, 0.5f, 1.0f);
            Cap(out, -1.0f, 0.5f, -1.0f);
            break;
        case PrimitiveMesh::Capsule: {
            std::vector<std::array<float, 4>> bottom, profile;
            Hemisphere(bottom, -0.5f, 0.5f, -1.0f);
            profile.assign(bottom.rbegin(), bottom.rend());  // from the bottom pole up to the equator
            // The equators at -0.5 and 0.5 are now neighbours in the profile, so the band joining
            // them becomes the capsule's straight side.
            Hemisphere(profile, 0.5f, 0.5f, 1.0f);
            Revolve(out, profile);
            break;
        }
        case PrimitiveMesh::Plane:
            Quad(out, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, Vector3::up());
            break;
        case PrimitiveMesh::Quad:
            Quad(out, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, Vector3::back());
            break;
    }
    return out;
}

const std::vector<MeshVertex>& PrimitiveMeshes::Get(PrimitiveMesh mesh) {
    // Built on the first call and kept until the program ends. The order must match the values of
    // PrimitiveMesh, since the value is the index.
    static const std::array<std::vector<MeshVertex>, 6> meshes = {
        Build(PrimitiveMesh::Box),   Build(PrimitiveMesh::Sphere), Build(PrimitiveMesh::Cylinder),
        Build(PrimitiveMesh::Capsule), Build(PrimitiveMesh::Plane), Build(PrimitiveMesh::Quad)};
    return meshes[static_cast<std::size_t>(mesh)];
}

}  // namespace engine
