/*
 * Turns a sprite into one quad, first fitted to the sprite's aspect ratio and then cut to the fill
 * amount, and reports the sprite's size as the preferred size for layout.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // The preferred size comes from the sprite, so a new one may move its neighbours.
    SetLayoutDirty();
}

// The clamp keeps the cut edge in PopulateMesh inside the quad and its texture coordinates within
// 0 to 1.
void Image::SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform& rt = rectTransform();
    rt.SetAnchors(rt.anchorMin(), rt.anchorMin());  // collapse the anchors so the size is the size delta
    rt.SetSizeDelta(sprite_->rect.size());
}

float Image::preferredWidth() const { return sprite_ ? sprite_->rect.width : 0.0f; }
float Image::preferredHeight() const { return sprite_ ? sprite_->rect.height : 0.0f; }

void Image::PopulateMesh(std::vector<UIVertex>& v) const {
    Rect r = rectTransform().rect();
    Vector2 min = r.min(), max = r.max();
    // The height checks keep both ratios below from dividing by zero.
    if (preserveAspect && sprite_ && sprite_->rect.height > 0.0f && r.height > 0.0f) {
        // Fit the sprite inside the rect around the pivot, letterboxing the other axis.
        const float spriteRatio = sprite_->rect.width / sprite_->rect.height;
        const float rectRatio = r.width / r.height;
        const Vector2 pivot = rectTransform().pivot();
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            min.y = r.y + (r.height - h) * pivot.y;
            max.y = min.y + h;
        } else {
            const float w = r.height * spriteRatio;
            // A square sprite in a 200 by 100 rect gets w = 100; with pivot 0.5 the spare 100 is
            // split, so the quad runs from r.x + 50 to r.x + 150.
            min.x = r.x + (r.width - w) * pivot.x;
            max.x = min.x + w;
        }
    }
    Vector2 uvMin = Vector2::zero(), uvMax = Vector2::one();
    if (type == Type::Filled && (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical)) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Position and texture are cut by the same share, so the sprite is cropped, not squeezed:
        // at 0.25 a quad 100 wide keeps 25, with uvMax 0.25 from origin 0, or uvMin 0.75 from the
        // other end.
        const float len = (max[axis] - min[axis]) * fillAmount_;
        if (fillOrigin == 0) {
            max[axis] = min[axis] + len;
            uvMax[axis] = fillAmount_;
        } else {
            min[axis] = max[axis] - len;
            uvMin[axis] = 1.0f - fillAmount_;
        }
    }
    // Radial fills are cut by the front end's shader from fillAmount; the quad stays whole.
    if (type == Type::Filled && fillAmount_ <= 0.0f) return;
    AddQuad(v, min, max, color_, uvMin, uvMax);
}

}  // namespace engine
