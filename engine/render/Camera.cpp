/*
 * Keeps the runtime's registry of enabled renderers, lights and cameras up to date, and does the
 * camera's view mathematics. Conversions run world to view to viewport to screen and back.
 * HalfExtents supplies the view's size to both directions and to the orthographic projection,
 * while pixelRect links viewport to pixels and supplies the default aspect.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

RenderRegistry& Registry() { return Runtime::Current().System<RenderRegistry>(); }
// May give null, so disabling an object does nothing when the runtime has no registry.
RenderRegistry* ExistingRegistry() { return Runtime::Current().FindSystem<RenderRegistry>(); }

}  // namespace

void Renderer::OnEnable() { Registry().Add(*this); }
void Renderer::OnDisable() {
    if (auto* r = ExistingRegistry()) r->Remove(*this);
}
void Light::OnEnable() { Registry().Add(*this); }
void Light::OnDisable() {
    if (auto* r = ExistingRegistry()) r->Remove(*this);
}
void Camera::OnEnable() { Registry().Add(*this); }
void Camera::OnDisable() {
    if (auto* r = ExistingRegistry()) r->Remove(*this);
}

Color RenderSettings::ambientLight() { return Registry().ambientLight; }
void RenderSettings::SetAmbientLight(const Color& c) { Registry().ambientLight = c; }

// The cached camera wins as long as it is enabled and still tagged, even if another tagged one
// stands before it in the list. The cache is cleared before the search, so a failed search leaves
// no stale entry.
Camera* Camera::main() {
    RenderRegistry& registry = Registry();
    if (Camera* cached = registry.mainCache.Get())
        if (cached->isActiveAndEnabled() && cached->gameObject().CompareTag("MainCamera")) return cached;
    registry.mainCache.Reset();
    for (Camera* c : registry.cameras())
        if (c->gameObject().CompareTag("MainCamera")) {
            registry.mainCache = c;
            return c;
        }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() { return Registry().cameras(); }

Rect Camera::pixelRect() const {
    const float w = targetTexture ? static_cast<float>(targetTexture->width) : static_cast<float>(Screen::width());
    const float h = targetTexture ? static_cast<float>(targetTexture->height) : static_cast<float>(Screen::height());
    // The edges are clamped, not the size: a rect from 0.75 to 1.25 on a 1000-pixel-wide target
    // covers pixels 750 to 1000, a width of 250.
    const float x0 = Mathf::Clamp01(rect.xMin()), x1 = Mathf::Clamp01(rect.xMax());
    const float y0 = Mathf::Clamp01(rect.yMin()), y1 = Mathf::Clamp01(rect.yMax());
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    const Rect r = pixelRect();
    // An empty pixel rect gives 1, which avoids a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector2 Camera::HalfExtents() const {
    // With a 90 degree field of view the half height is tan(45°) = 1 at depth 1, and it grows in
    // proportion to depth. Orthographic size 5 with aspect 2 gives (10, 5) at any depth.
    const float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
    const Vector2 e = HalfExtents();
    return Matrix4x4::Ortho(-e.x, e.x, -e.y, e.y, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::WorldToCameraMatrix(transform().position(), transform().rotation());
}
Matrix4x4 Camera::cameraToWorldMatrix() const {
    // Unit scale makes this the inverse of the world-to-camera matrix, which ignores the object's
    // scale as well.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector2 e = HalfExtents();
    // A point level with the camera has no perspective position; report the centre.
    const float scale = orthographic ? 1.0f : (v.z != 0.0f ? 1.0f / v.z : 0.0f);
    // With 90 degrees and aspect 1, the view point (2, 0, 4) gives x = 0.5 + 0.5 * 2 / 4 = 0.75.
    // Behind the camera the position is mirrored, and the negative z is how callers can tell.
    return {0.5f + 0.5f * v.x * scale / e.x, 0.5f + 0.5f * v.y * scale / e.y, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Vector2 e = HalfExtents();
    const float scale = orthographic ? 1.0f : viewport.z;
    // Undoes WorldToViewportPoint: x = 0.75 at depth 4 gives (1.5 - 1) * 1 * 4 = 2. In
    // perspective, depth 0 gives the camera's own position whatever x and y are, so screen points
    // need a real depth in z.
    const Vector3 view((viewport.x * 2.0f - 1.0f) * e.x * scale, (viewport.y * 2.0f - 1.0f) * e.y * scale, viewport.z);
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}
Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    // A rect without width or height gives 0 on that axis instead of dividing by zero.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform().forward());
    // The direction runs from the camera through the near-plane point, so a perspective camera
    // needs a non-zero nearClipPlane; at 0 both points coincide and no direction is left.
    return Ray(onNear, onNear - transform().position());
}
Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
