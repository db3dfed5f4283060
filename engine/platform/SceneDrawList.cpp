// The 3D half of the draw-list builder (kept apart from the UI half: each brings its own headers).
#include <algorithm>
#include <cmath>

#include "engine/platform/DrawListBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// World units per line of a TextMesh at characterSize 1 and its font's own size.
constexpr float kTextMeshDefaultFontSize = 10.0f;
// A TextMesh with fontSize 0 and characterSize 1 gets 1 * 10 * 0.1 = 1 world unit per line.
constexpr float kTextMeshUnitsPerPoint = 0.1f;

// The cast to unsigned avoids sign extension when bit 31 is set. The layer must be 0 to 31; a mask
// of 5 lets layers 0 and 2 through.
bool InMask(int mask, const GameObject& go) { return ((static_cast<unsigned>(mask) >> go.layer()) & 1u) != 0; }

float ViewDepth(const Matrix4x4& view, const Vector3& world) { return view.MultiplyPoint3x4(world).z; }

void AddLine(CameraPass& pass, const LineRenderer& line) {
    const std::size_t n = line.positions.size();
    if (n < 2) return;
    const Matrix4x4& m = line.transform().localToWorldMatrix();
    auto at = [&](std::size_t i) { return line.useWorldSpace ? line.positions[i] : m.MultiplyPoint3x4(line.positions[i]); };
    const Color tint = line.sharedMaterial ? line.sharedMaterial->color() : Color::white();
    // Width and colour run by point index, not by length. With 4 points and widths 1 to 0.4, the
    // first segment goes from half-width 0.5 to 0.4.
    const float last = static_cast<float>(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vector3 a = at(i), b = at(i + 1);
        const Vector3 dir = b - a;
        // Repeated points have no direction to build a side from, so their segment is left out;
        // the other segments keep their t.
        if (dir.sqrMagnitude() < 1e-12f) continue;
        // Ribbons face the camera: the side vector is across both the segment and the view ray.
        Vector3 side = Vector3::Cross(dir, pass.cameraPosition - (a + b) * 0.5f);
        // A segment aimed straight at the camera gives no usable cross product, so world up
        // replaces the view ray.
        if (side.sqrMagnitude() < 1e-12f) side = Vector3::Cross(dir, Vector3::up());
        side = side.normalized();
        const float t0 = static_cast<float>(i) / last, t1 = static_cast<float>(i + 1) / last;
        const float w0 = Mathf::Lerp(line.startWidth, line.endWidth, t0) * 0.5f;
        const float w1 = Mathf::Lerp(line.startWidth, line.endWidth, t1) * 0.5f;
        const Color c0 = Color::Lerp(line.startColor, line.endColor, t0) * tint;
        const Color c1 = Color::Lerp(line.startColor, line.endColor, t1) * tint;
        const LineVertex v[4] = {{a - side * w0, c0}, {a + side * w0, c0}, {b + side * w1, c1}, {b - side * w1, c1}};
        for (int k : {0, 1, 2, 0, 2, 3}) pass.lines.push_back(v[k]);
    }
}

void AddSprite(CameraPass& pass, const SpriteRenderer& sr) {
    const Sprite* s = sr.sprite.get();
    const float ppu = s && s->pixelsPerUnit > 0.0f ? s->pixelsPerUnit : 100.0f;
    const Vector2 size = s ? s->rect.size() / ppu : Vector2(1.0f, 1.0f);
    const Vector2 pivot = s ? s->pivot : Vector2(0.5f, 0.5f);
    // The unit quad is centred, so it is shifted until the pivot sits on the object's origin. A
    // 200×100 pixel sprite at 100 pixels per unit is 2×1 units; with pivot (0.5, 0) its centre
    // moves up by 0.5.
    const Vector3 offset((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f);
    WorldQuadDraw d;
    d.model = sr.transform().localToWorldMatrix() * Matrix4x4::TRS(offset, Quaternion::identity(), Vector3(size.x, size.y, 1.0f));
    d.color = sr.color;
    if (s && s->texture) {
        d.texture = s->texture;
        const float tw = static_cast<float>(std::max(1, s->texture->width)), th = static_cast<float>(std::max(1, s->texture->height));
        d.uvMin = Vector2(s->rect.xMin() / tw, s->rect.yMin() / th);
        d.uvMax = Vector2(s->rect.xMax() / tw, s->rect.yMax() / th);
    }
    // Flipping swaps texture coordinates and leaves the model alone, so the quad stays where the
    // pivot put it.
    if (sr.flipX) std::swap(d.uvMin.x, d.uvMax.x);
    if (sr.flipY) std::swap(d.uvMin.y, d.uvMax.y);
    d.viewDepth = ViewDepth(pass.view, sr.transform().position());
    d.sortingOrder = sr.sortingOrder;
    pass.sprites.push_back(std::move(d));
}

// A skybox clear becomes a plain colour clear, as does a value that matches no case.
ClearMode ToClear(CameraClearFlags f) {
    switch (f) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: return ClearMode::Color;
        case CameraClearFlags::Depth: return ClearMode::Depth;
        case CameraClearFlags::Nothing: return ClearMode::Nothing;
    }
    return ClearMode::Color;
}

}  // namespace

// Empties the contents but keeps the passes and the vectors' storage for the next build to reuse.
// Resetting the targets drops their references. The batches index into uiVertices and texts, so
// these three must be emptied together.
void FrameDrawList::Clear() {
    for (CameraPass& p : passes) {
        p.opaque.clear();
        p.transparent.clear();
        p.sprites.clear();
        p.texts.clear();
        p.lines.clear();
        p.target.reset();
    }
    uiVertices.clear();
    uiBatches.clear();
    texts.clear();
}

namespace {

// The registry's renderers sorted by kind once; each camera then only filters by layer.
struct RendererLists {
    std::vector<const MeshRenderer*> meshes;
    std::vector<const SpriteRenderer*> sprites;
    std::vector<const LineRenderer*> lines;
    std::vector<const TextMesh*> texts;

    // A renderer goes into the first list whose type matches, and one that matches none is
    // dropped. Registry order is kept, which later settles ties in the stable sorts. The pointers
    // are borrowed, not owned.
    explicit RendererLists(const RenderRegistry& registry) {
        for (Renderer* r : registry.renderers()) {
            if (auto* m = dynamic_cast<const MeshRenderer*>(r)) meshes.push_back(m);
            else if (auto* s = dynamic_cast<const SpriteRenderer*>(r)) sprites.push_back(s);
            else if (auto* l = dynamic_cast<const LineRenderer*>(r)) lines.push_back(l);
            else if (auto* t = dynamic_cast<const TextMesh*>(r)) texts.push_back(t);
        }
    }
};

// Starting from a default state wipes the last result, so a scene with no directional light leaves
// hasDirectional false while ambient is still set. The first directional light in registry order
// wins.
void FillLighting(LightingState& lighting, const RenderRegistry& registry) {
    lighting = LightingState{};
    lighting.ambient = registry.ambientLight;
    for (Light* l : registry.lights())
        if (l->type == LightType::Directional) {
            lighting.hasDirectional = true;
            lighting.direction = l->transform().forward();
            lighting.color = l->color * l->intensity;
            break;
        }
}

// A pass may be reused, so its lists are emptied first. The view matrix must be set before draws
// are added, because their depths are computed from it; AddLine likewise needs cameraPosition.
void FillPass(CameraPass& pass, const Camera& cam, const RendererLists& lists) {
    pass.opaque.clear();
    pass.transparent.clear();
    pass.sprites.clear();
    pass.texts.clear();
    pass.lines.clear();
    pass.camera = &cam;
    pass.target = cam.targetTexture;
    pass.pixelRect = cam.pixelRect();
    pass.clear = ToClear(cam.clearFlags);
    pass.background = cam.backgroundColor;
    pass.view = cam.worldToCameraMatrix();
    pass.projection = cam.projectionMatrix();
    pass.cameraPosition = cam.transform().position();
    const int mask = cam.cullingMask;

    for (const MeshRenderer* m : lists.meshes) {
        if (!InMask(mask, m->gameObject())) continue;
        MeshDraw d;
        d.mesh = m->mesh;
        d.model = m->transform().localToWorldMatrix();
        // The colour's alpha alone picks the list below: under 0.999 is transparent. The texture's
        // own alpha is not looked at.
        if (const Material* mat = m->sharedMaterial.get()) {
            d.color = mat->color();
            d.texture = mat->mainTexture;
        }
        d.sortingOrder = m->sortingOrder;
        // Column 3 of the model matrix is the object's origin in the world, so the depth is that
        // of the origin, not of the nearest surface.
        d.viewDepth = ViewDepth(pass.view, Vector3(d.model(0, 3), d.model(1, 3), d.model(2, 3)));
        (d.color.a < 0.999f ? pass.transparent : pass.opaque).push_back(std::move(d));
    }
    // Blending needs far things drawn first, but sorting order comes before depth: depths 3 and 8
    // at order 0 and 20 at order 1 are drawn as 8, 3, 20. The opaque list stays in registry order.
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(), [](const MeshDraw& a, const MeshDraw& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.viewDepth > b.viewDepth;
    });

    for (const SpriteRenderer* s : lists.sprites)
        if (InMask(mask, s->gameObject())) AddSprite(pass, *s);
    std::stable_sort(pass.sprites.begin(), pass.sprites.end(), [](const WorldQuadDraw& a, const WorldQuadDraw& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.viewDepth > b.viewDepth;
    });

    for (const LineRenderer* l : lists.lines)
        if (InMask(mask, l->gameObject())) AddLine(pass, *l);

    for (const TextMesh* t : lists.texts) {
        if (!InMask(mask, t->gameObject()) || t->text.empty()) continue;
        WorldTextDraw d;
        d.text = t->text;
        d.model = t->transform().localToWorldMatrix();
        d.color = t->color;
        const float points = t->fontSize > 0 ? static_cast<float>(t->fontSize) : kTextMeshDefaultFontSize;
        d.lineHeight = t->characterSize * points * kTextMeshUnitsPerPoint;
        d.anchor = static_cast<int>(t->anchor);
        d.viewDepth = ViewDepth(pass.view, t->transform().position());
        pass.texts.push_back(std::move(d));
    }
    std::stable_sort(pass.texts.begin(), pass.texts.end(),
                     [](const WorldTextDraw& a, const WorldTextDraw& b) { return a.viewDepth > b.viewDepth; });
}

}  // namespace

void DrawListBuilder::BuildScene(FrameDrawList& out, const RenderRegistry& registry) {
    FillLighting(out.lighting, registry);

    // This is a copy, so sorting leaves the registry's own order alone.
    std::vector<Camera*> cameras = registry.cameras();
    // Targets first so the screen's passes and the UI can show them this frame; depth within each.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        // The target is compared before depth, so a texture camera of depth 5 still comes before a
        // screen camera of depth -1.
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });

    const RendererLists lists(registry);
    // Resizing keeps existing passes with their storage and destroys those beyond the camera
    // count; FillPass then overwrites what remains.
    out.passes.resize(cameras.size());
    for (std::size_t i = 0; i < cameras.size(); ++i) FillPass(out.passes[i], *cameras[i], lists);
}

// Shares FillLighting and FillPass with the whole frame, so both follow the same rules. The
// renderers are sorted by kind again on each call.
void DrawListBuilder::BuildCameraPass(CameraPass& pass, LightingState& lighting, const Camera& camera,
                                      const RenderRegistry& registry) {
    FillLighting(lighting, registry);
    FillPass(pass, camera, RendererLists(registry));
}

}  // namespace engine
