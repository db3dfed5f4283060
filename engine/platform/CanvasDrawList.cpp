// The UI half of the draw-list builder: canvases bottom to top, each walked in hierarchy order.
#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/platform/DrawListBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give one of zero size, not a negative one: spans 0 to 2 and 5 to
    // 6 give 5 to 5.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// World corners are used directly as screen coordinates. A rotated element gets the upright
// rectangle around it, so clips and text areas are never tilted.
Rect ScreenRect(const RectTransform& rt) {
    const auto c = rt.GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool IsGreyscale(const Material* m) { return m && m->GetFloat("_Greyscale") > 0.5f; }

// Fill methods other than the radial ones also give None, which lets those images be merged with
// neighbouring quads in Emit.
UIFill RadialFill(const Image& image) {
    if (image.type != Image::Type::Filled) return UIFill::None;
    switch (image.fillMethod) {
        case Image::FillMethod::Radial90: return UIFill::Radial90;
        case Image::FillMethod::Radial180: return UIFill::Radial180;
        case Image::FillMethod::Radial360: return UIFill::Radial360;
        default: return UIFill::None;
    }
}

// Walks one canvas and appends its graphics to the shared draw list in drawing order, parents
// before children. A walker serves a single canvas, and mesh_ is scratch space refilled for each
// graphic.
class CanvasWalk {
public:
    CanvasWalk(FrameDrawList& out, const Canvas& canvas) : out_(out), canvas_(canvas) {}

    // Alpha and clip are passed by value, so what an object changes reaches its descendants but
    // not its siblings.
    void Visit(const Transform& t, float alpha, bool clipped, Rect clip) {
        const GameObject& go = t.gameObject();
        if (!go.activeSelf()) return;
        const Graphic* graphics[4];
        int graphicCount = 0;
        bool clipper = false, showGraphic = true;
        // All components are read before anything is drawn, so a group or mask counts even when it
        // comes after the graphic. Room is kept for four graphics, and further ones are skipped.
        for (const auto& c : go.components()) {
            Component* comp = c.get();
            if (auto* g = dynamic_cast<const Graphic*>(comp)) {
                if (graphicCount < 4 && g->enabled()) graphics[graphicCount++] = g;
            } else if (auto* group = dynamic_cast<const CanvasGroup*>(comp)) {
                // An inherited 0.5 and a group alpha of 0.5 give 0.25, or 0.5 when the group
                // ignores its parents.
                if (group->enabled()) alpha = (group->ignoreParentGroups ? 1.0f : alpha) * group->alpha;
            } else if (auto* mask = dynamic_cast<const Mask*>(comp)) {
                if (mask->enabled()) {
                    clipper = true;
                    showGraphic = mask->showMaskGraphic;
                }
            } else if (auto* rectMask = dynamic_cast<const RectMask2D*>(comp)) {
                clipper = clipper || rectMask->enabled();
            } else if (auto* nested = dynamic_cast<const Canvas*>(comp)) {
                // A disabled canvas hides its subtree; an overriding one is drawn in its own turn.
                if (nested != &canvas_ && (!nested->enabled() || nested->overrideSorting)) return;
            }
        }
        if (alpha <= 0.0f) return;
        const auto* rt = dynamic_cast<const RectTransform*>(&t);
        // The object's graphics are drawn before its own clip is applied, so a mask's graphic is
        // cut only by the clips above it.
        if (showGraphic && rt)
            for (int i = 0; i < graphicCount; ++i) Emit(*graphics[i], *rt, alpha, clipped, clip);
        if (clipper && rt) {
            const Rect own = ScreenRect(*rt);
            // Nested clips can only shrink the visible area.
            clip = clipped ? Intersect(clip, own) : own;
            clipped = true;
        }
        for (const Transform* child : t.children()) Visit(*child, alpha, clipped, clip);
    }

private:
    void Emit(const Graphic& g, const RectTransform& rt, float alpha, bool clipped, const Rect& clip) {
        if (auto* text = dynamic_cast<const Text*>(&g)) {
            if (text->text().empty()) return;
            UIText t;
            // This points into the component and copies nothing, so the text must stay alive and
            // unchanged until the list has been drawn.
            t.runs = &text->runs();
            t.rect = ScreenRect(rt);
            t.scale = rt.lossyScale().x;
            t.alignment = static_cast<int>(text->alignment);
            t.alpha = alpha;
            if (text->resizeTextForBestFit && text->fontSize() > 0.0f) {
                // The limits are stored as factors of the font size: size 20 with a range of 10 to
                // 40 gives 0.5 and 2. The minimum is held at or below the maximum.
                t.fitMax = text->resizeTextMaxSize / text->fontSize();
                t.fitMin = std::min(t.fitMax, text->resizeTextMinSize / text->fontSize());
            }
            UIBatch b;
            b.kind = UIBatch::Kind::Text;
            // Taken before the push below, so it is the index the new text will get. The batch
            // holds the text's place among the quads.
            b.textIndex = static_cast<int>(out_.texts.size());
            b.clipped = clipped;
            b.clip = clip;
            out_.texts.push_back(t);
            out_.uiBatches.push_back(std::move(b));
            return;
        }
        mesh_.clear();
        mesh_ = g.GetMesh();
        if (mesh_.empty()) return;

        UIBatch b;
        b.clipped = clipped;
        b.clip = clip;
        b.greyscale = IsGreyscale(g.material.get());
        // The part of the texture that the mesh's 0 to 1 coordinates are mapped onto. A sprite at
        // x 64, 32 wide, in a texture 256 wide starts at 0.25 and spans 0.125, so u = 0.5 becomes
        // 0.3125.
        Rect uvWindow(0, 0, 1, 1);
        if (auto* image = dynamic_cast<const Image*>(&g)) {
            if (const Sprite* s = image->sprite().get(); s && s->texture) {
                b.texture = s->texture;
                const float tw = static_cast<float>(std::max(1, s->texture->width));
                const float th = static_cast<float>(std::max(1, s->texture->height));
                uvWindow = Rect(s->rect.x / tw, s->rect.y / th, s->rect.width / tw, s->rect.height / th);
            } else if (const Material* m = g.material.get(); m && m->mainTexture) {
                // A spriteless image shows its material's texture, laid by its offset and scale.
                b.texture = m->mainTexture;
                uvWindow = Rect(m->mainTextureOffset.x, m->mainTextureOffset.y, m->mainTextureScale.x, m->mainTextureScale.y);
            }
            b.fill = RadialFill(*image);
            b.fillAmount = image->fillAmount();
            b.fillOrigin = image->fillOrigin;
            b.fillClockwise = image->fillClockwise;
        } else if (auto* raw = dynamic_cast<const RawImage*>(&g)) {
            b.renderTexture = raw->renderTexture;
            // A render texture takes precedence, and the plain texture is then left unset.
            if (!raw->renderTexture) b.texture = raw->texture;
        }

        const Matrix4x4& m = rt.localToWorldMatrix();
        const Rect r = rt.rect();
        // An empty rectangle gives a factor of 0 instead of a division by zero.
        const float iw = r.width != 0.0f ? 1.0f / r.width : 0.0f, ih = r.height != 0.0f ? 1.0f / r.height : 0.0f;
        b.firstVertex = static_cast<int>(out_.uiVertices.size());
        // Rounds down to whole quads of four vertices, so 10 vertices give 8.
        b.vertexCount = static_cast<int>(mesh_.size() / 4 * 4);
        for (int i = 0; i < b.vertexCount; ++i) {
            const UIVertex& v = mesh_[static_cast<std::size_t>(i)];
            const Vector3 p = m.MultiplyPoint3x4(v.position);
            Color c = v.color;
            c.a *= alpha;
            out_.uiVertices.push_back({Vector2(p.x, p.y),
                                       Vector2(uvWindow.x + v.uv.x * uvWindow.width, uvWindow.y + v.uv.y * uvWindow.height),
                                       Vector2((v.position.x - r.x) * iw, (v.position.y - r.y) * ih), c});
        }
        // Joins the quads to the previous batch when nothing that is set per batch differs. Only
        // the last batch is tried, since joining an earlier one would draw these quads beneath
        // whatever came between. Radial fills stay separate because their amount and origin belong
        // to the batch.
        if (!out_.uiBatches.empty()) {
            UIBatch& last = out_.uiBatches.back();
            if (last.kind == UIBatch::Kind::Quads && last.fill == UIFill::None && b.fill == UIFill::None &&
                last.texture == b.texture && last.renderTexture == b.renderTexture && last.greyscale == b.greyscale &&
                last.clipped == b.clipped && (!b.clipped || last.clip == b.clip) &&
                last.firstVertex + last.vertexCount == b.firstVertex) {
                last.vertexCount += b.vertexCount;
                return;
            }
        }
        out_.uiBatches.push_back(std::move(b));
    }

    FrameDrawList& out_;
    const Canvas& canvas_;
    std::vector<UIVertex> mesh_;
};

}  // namespace

void DrawListBuilder::BuildCanvases(FrameDrawList& out, UISystem& ui) {
    for (Canvas* canvas : ui.SortedCanvases()) {
        float alpha = 1.0f;
        // Groups above a nested canvas that sorts on its own still fade it.
        if (Transform* parent = canvas->transform().parent()) alpha = CanvasGroup::CombinedAlpha(*parent);
        // Each canvas starts unclipped, so one that sorts on its own is not cut by masks above it.
        CanvasWalk(out, *canvas).Visit(canvas->transform(), alpha, false, Rect());
    }
}

void DrawListBuilder::Build(FrameDrawList& out) {
    // Clearing comes first because both halves append to the list. The UI system is optional, and
    // without it only the scene is built.
    out.Clear();
    out.screenWidth = Screen::width();
    out.screenHeight = Screen::height();
    Runtime& rt = Runtime::Current();
    BuildScene(out, rt.System<RenderRegistry>());
    if (UISystem* ui = rt.FindSystem<UISystem>()) BuildCanvases(out, *ui);
}

}  // namespace engine
