/*
 * Rewrites a graphic's vertex list in place, either adding recoloured, offset copies for a shadow
 * or outline, or tinting the existing vertices. Both copying effects build a new list with the
 * unchanged originals last and then swap it in, since later vertices draw over earlier ones.
 */
#include "engine/ui/MeshEffects.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Shadow::AddCopy(std::vector<UIVertex>& out, const std::vector<UIVertex>& original, const Vector2& offset) const {
    for (const UIVertex& v : original) {
        UIVertex c = v;
        c.position.x += offset.x;
        c.position.y += offset.y;
        c.color = effectColor;
        // Lets the copy fade with its graphic: effect alpha 0.5 on a vertex of alpha 0.5 gives
        // 0.25.
        if (useGraphicAlpha) c.color.a *= v.color.a;
        out.push_back(c);
    }
}

void Shadow::ModifyMesh(std::vector<UIVertex>& vertices) {
    std::vector<UIVertex> out;
    out.reserve(vertices.size() * 2);
    AddCopy(out, vertices, effectDistance);
    out.insert(out.end(), vertices.begin(), vertices.end());
    vertices.swap(out);
}

void Outline::ModifyMesh(std::vector<UIVertex>& vertices) {
    std::vector<UIVertex> out;
    out.reserve(vertices.size() * 5);
    const Vector2 d = effectDistance;
    for (const Vector2& o : {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)}) AddCopy(out, vertices, o);
    out.insert(out.end(), vertices.begin(), vertices.end());
    vertices.swap(out);
}

void UIGradient::ModifyMesh(std::vector<UIVertex>& vertices) {
    if (vertices.empty()) return;
    const int axis = direction == Direction::Vertical ? 1 : 0;
    float lo = vertices[0].position[axis], hi = lo;
    for (const UIVertex& v : vertices) {
        lo = Mathf::Min(lo, v.position[axis]);
        hi = Mathf::Max(hi, v.position[axis]);
    }
    for (UIVertex& v : vertices) {
        // With no extent along the axis the division would be by zero, so t stays 0: color2 when
        // vertical, color1 when horizontal.
        float t = hi > lo ? (v.position[axis] - lo) / (hi - lo) : 0.0f;
        // color1 is the top (high y) or the left (low x).
        Color c = axis == 1 ? Color::Lerp(color2, color1, t) : Color::Lerp(color1, color2, t);
        v.color = v.color * c;
    }
}

}  // namespace engine
