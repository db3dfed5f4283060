// The CPU half of rendering, headless: what the draw list holds for a world and its canvases.
#include <algorithm>

#include "engine/platform/DrawListBuilder.h"
#include "engine/platform/PlaceholderArt.h"
#include "engine/platform/PrimitiveMeshes.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIMaterials.h"
#include "engine/ui/UISystem.h"
#include "tests/platform/SceneFixture.h"

using namespace engine;

namespace atoll_test {
namespace {

// Checks the frame's draw list without opening a window: camera passes with their meshes, lines
// and sprites, and canvases turned into shared vertices and batches. A test sets up a scene
// through the fixture, lets frames run where canvases are involved, calls Build and compares the
// list with numbers worked out by hand. Build reads the live scene, so a test can change an object
// and build again to see the effect. The last tests look at the primitive meshes and the generated
// placeholder tiles on their own.
class DrawListTest : public SceneFixture {
protected:
    // Starts from an empty list each time, so a second Build in a test holds nothing from the
    // first.
    FrameDrawList Build() {
        FrameDrawList list;
        DrawListBuilder::Build(list);
        return list;
    }
    // The screen rect of the vertices of one quad batch.
    static Rect Bounds(const FrameDrawList& l, const UIBatch& b) {
        // Starts inside out, so the first vertex replaces all four bounds. A batch without
        // vertices would give an inverted rect.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int i = b.firstVertex; i < b.firstVertex + b.vertexCount; ++i) {
            // A batch owns no vertices: it names a range in the list's one shared array.
            const Vector2 p = l.uiVertices[static_cast<std::size_t>(i)].position;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }
};

TEST_F(DrawListTest, CamerasDrawTexturesFirstThenByDepthEachWithItsLayersAndOrder) {
    Camera& front = AddCamera("Front", Color::blue(), 5);
    Camera& back = AddCamera("Back", Color::red(), -1);
    // Has the highest depth, 10, yet is expected first, because a camera with a target texture
    // goes before those that draw to the screen. The other two follow by depth, -1 and then 5.
    Camera& portrait = AddCamera("Portrait", Color::green(), 10);
    portrait.targetTexture = std::make_shared<RenderTexture>(RenderTexture{64, 32, 24, "portrait"});
    // Sets bit 5 alone, so this camera sees layer 5 and nothing else.
    portrait.cullingMask = 1 << 5;
    back.clearFlags = CameraClearFlags::Depth;
    front.rect = Rect(0.5f, 0, 0.5f, 1);

    AddMesh("Solid", PrimitiveMesh::Sphere, Vector3(0, 0, 0), Color::white());
    // The near pane is added before the far one, so the expected order cannot come from creation
    // order. Alpha 0.5 is what puts both in the transparent list.
    AddMesh("Near glass", PrimitiveMesh::Box, Vector3(0, 0, -5), Color(1, 1, 1, 0.5f));
    AddMesh("Far glass", PrimitiveMesh::Box, Vector3(0, 0, 5), Color(1, 1, 1, 0.5f));
    AddMesh("Unit", PrimitiveMesh::Capsule, Vector3(1, 0, 0), Color::yellow()).gameObject().SetLayer(5);

    FrameDrawList l = Build();
    ASSERT_EQ(l.passes.size(), 3u);
    EXPECT_EQ(l.passes[0].camera, &portrait);
    EXPECT_EQ(l.passes[1].camera, &back);
    EXPECT_EQ(l.passes[2].camera, &front);
    EXPECT_EQ(l.passes[0].pixelRect, Rect(0, 0, 64, 32));
    // The screen is 540 by 960, so a rect starting at 0.5 with width 0.5 begins at pixel 270 and
    // is 270 wide.
    EXPECT_EQ(l.passes[2].pixelRect, Rect(270, 0, 270, 960));
    EXPECT_EQ(l.passes[1].clear, ClearMode::Depth);

    // The portrait camera sees only layer 5; the others everything, glass back to front.
    ASSERT_EQ(l.passes[0].opaque.size(), 1u);
    EXPECT_EQ(l.passes[0].opaque[0].mesh, PrimitiveMesh::Capsule);
    EXPECT_TRUE(l.passes[0].transparent.empty());
    const CameraPass& main = l.passes[2];
    // The sphere and the capsule: a camera with the default mask sees layer 5 as well.
    EXPECT_EQ(main.opaque.size(), 2u);
    ASSERT_EQ(main.transparent.size(), 2u);
    EXPECT_GT(main.transparent[0].viewDepth, main.transparent[1].viewDepth);
    // Element (2, 3) is the z translation, so the pane at z = -5, the nearer one, is drawn last.
    EXPECT_FLOAT_EQ(main.transparent[1].model(2, 3), -5.0f);
}

TEST_F(DrawListTest, DisabledRenderersAndCamerasAreNotDrawnAndTheLightComesFromTheFirstDirectional) {
    Camera& cam = AddCamera("Main", Color::black());
    auto& hidden = AddMesh("Hidden", PrimitiveMesh::Box, Vector3(), Color::white());
    AddMesh("Shown", PrimitiveMesh::Box, Vector3(), Color::red());
    hidden.gameObject().SetActive(false);
    auto& lightGo = GameObject::Create("Sun");
    // Turning forward (0, 0, 1) by 90 degrees about x gives (0, -1, 0), the down direction
    // expected below.
    lightGo.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    auto& sun = lightGo.AddComponent<Light>();
    sun.intensity = 0.5f;
    RenderSettings::SetAmbientLight(Color(0.1f, 0.2f, 0.3f, 1));

    FrameDrawList l = Build();
    ASSERT_EQ(l.passes.size(), 1u);
    ASSERT_EQ(l.passes[0].opaque.size(), 1u);
    // The colour tells which of the two boxes was kept, as both have the same mesh and position.
    EXPECT_EQ(l.passes[0].opaque[0].color, Color::red());
    EXPECT_TRUE(l.lighting.hasDirectional);
    EXPECT_EQ(l.lighting.direction, Vector3::down());
    // The light's colour is left at its default, so 0.5 shows that the intensity is already
    // multiplied in.
    EXPECT_FLOAT_EQ(l.lighting.color.r, 0.5f);
    EXPECT_FLOAT_EQ(l.lighting.ambient.b, 0.3f);

    cam.SetEnabled(false);
    EXPECT_TRUE(Build().passes.empty());
}

TEST_F(DrawListTest, LinesBecomeCameraFacingRibbonsAndSpritesKeepTheirPivotAndTexels) {
    AddCamera("Main", Color::black());
    auto& lineGo = GameObject::Create("Line");
    auto& line = lineGo.AddComponent<LineRenderer>();
    line.SetPositions({Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 2, 0)});
    line.startWidth = line.endWidth = 0.2f;
    line.startColor = Color::red();
    line.endColor = Color::blue();

    auto tex = std::make_shared<Texture2D>(200, 100, "atlas");
    auto& spriteGo = GameObject::Create("Flag");
    spriteGo.transform().SetPosition(Vector3(3, 0, 0));
    auto& sr = spriteGo.AddComponent<SpriteRenderer>();
    // 100 by 50 texels at 100 texels per unit make a quad of 1 by 0.5 units, and the pivot (0, 0)
    // puts its lower left corner on the object.
    sr.sprite = Sprite::Create(tex, Rect(100, 0, 100, 50), Vector2(0, 0), 100);

    FrameDrawList l = Build();
    const CameraPass& p = l.passes[0];
    ASSERT_EQ(p.lines.size(), 12u);  // two segments, two triangles each
    // The camera looks down +Z, so the first segment's ribbon spreads along Y by half the width.
    float ymin = 1e9f, ymax = -1e9f;
    // The first six vertices are the two triangles of the first segment, which runs along X. With
    // a width of 0.2 they reach from y = -0.1 to 0.1.
    for (int i = 0; i < 6; ++i) ymin = std::min(ymin, p.lines[i].position.y), ymax = std::max(ymax, p.lines[i].position.y);
    EXPECT_NEAR(ymax - ymin, 0.2f, 1e-4f);
    EXPECT_EQ(p.lines.front().color, Color::red());
    // The first vertex has the start colour and the last one the end colour, so the gradient runs
    // over the whole line and not per segment.
    EXPECT_EQ(p.lines.back().color, Color::blue());

    ASSERT_EQ(p.sprites.size(), 1u);
    const WorldQuadDraw& s = p.sprites[0];
    // A 1 × 0.5 quad whose bottom-left corner (the pivot) sits on the object.
    EXPECT_EQ(s.model.MultiplyPoint3x4(Vector3(-0.5f, -0.5f, 0)), Vector3(3, 0, 0));
    EXPECT_EQ(s.model.MultiplyPoint3x4(Vector3(0.5f, 0.5f, 0)), Vector3(4, 0.5f, 0));
    // Texel coordinates divided by the 200 by 100 texture: u runs from 100/200 to 200/200 and v
    // from 0 to 50/100.
    EXPECT_EQ(s.uvMin, Vector2(0.5f, 0));
    EXPECT_EQ(s.uvMax, Vector2(1, 0.5f));
}

TEST_F(DrawListTest, CanvasesDrawInSortOrderAndLikeStateBatchesTogether) {
    Canvas& top = AddCanvas("Top", 10);
    Canvas& bottom = AddCanvas("Bottom", 0);
    AddImage("A", bottom.transform(), 0, 0, 10, 10, Color::red());
    AddImage("B", bottom.transform(), 20, 0, 10, 10, Color::green());
    // The material alone separates this image from A and B, which forces a new batch.
    AddImage("Grey", bottom.transform(), 40, 0, 10, 10, Color::blue()).material = UIMaterials::Greyscale();
    AddImage("Over", top.transform(), 100, 200, 50, 40, Color::white());
    Frames();

    FrameDrawList l = Build();
    // A with B, then Grey, then Over. Over has the same plain state as the first batch, but
    // joining it would move it below Grey.
    ASSERT_EQ(l.uiBatches.size(), 3u);
    // Four vertices per quad, so two images give 8.
    EXPECT_EQ(l.uiBatches[0].vertexCount, 8);  // A and B share a batch
    EXPECT_FALSE(l.uiBatches[0].greyscale);
    EXPECT_TRUE(l.uiBatches[1].greyscale);
    EXPECT_EQ(Bounds(l, l.uiBatches[2]), Rect(100, 200, 50, 40));
    EXPECT_EQ(l.uiVertices[0].color, Color::red());

    // Below now, and sharing the plain state of A and B, so they join its batch.
    top.SetSortingOrder(-1);
    // The order is now Over, A, B, Grey. The first three are neighbours with equal state, so one
    // batch of 12 vertices spans two canvases.
    l = Build();
    ASSERT_EQ(l.uiBatches.size(), 2u);
    EXPECT_EQ(l.uiBatches[0].vertexCount, 12);
    EXPECT_EQ(l.uiVertices[0].position, Vector2(100, 200));
    // Vertices 0 to 3 belong to Over, so 4 is the first one of A.
    EXPECT_EQ(l.uiVertices[4].color, Color::red());
}

TEST_F(DrawListTest, GroupsFadeMasksClipAndHiddenBranchesAreSkipped) {
    Canvas& c = AddCanvas("Canvas");
    auto& panel = AddRect("Panel", c.transform(), 100, 100, 200, 100);
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    panel.AddComponent<RectMask2D>();
    // Starts 50 to the left of the panel, at x = 50, so half of its 100 width lies outside the
    // panel's clip rect.
    auto& inner = AddImage("Inner", panel.transform(), -50, 0, 100, 50, Color(1, 1, 1, 0.8f));
    auto& faded = AddRect("Faded", panel.transform(), 0, 0, 10, 10);
    faded.AddComponent<CanvasGroup>().alpha = 0.5f;
    faded.AddComponent<Image>();
    AddImage("Off", panel.transform(), 0, 0, 10, 10, Color::white()).gameObject().SetActive(false);
    // A direct child of the canvas, outside the panel's mask, so if it were drawn its missing clip
    // would give it a batch of its own.
    auto& hiddenGroup = AddRect("Gone", c.transform(), 0, 0, 10, 10);
    hiddenGroup.AddComponent<CanvasGroup>().alpha = 0.0f;
    hiddenGroup.AddComponent<Image>();
    Frames();

    FrameDrawList l = Build();
    ASSERT_EQ(l.uiBatches.size(), 1u);  // Inner and Faded share state and clip
    const UIBatch& b = l.uiBatches[0];
    EXPECT_TRUE(b.clipped);
    EXPECT_EQ(b.clip, Rect(100, 100, 200, 100));
    // Two quads of four vertices, which leaves no room for the inactive "Off" image.
    EXPECT_EQ(b.vertexCount, 8);
    // The image's own alpha times the group's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(l.uiVertices[0].color.a, 0.4f);
    // Nested groups multiply: 0.5 from the panel times 0.5 from its own group gives 0.25 for an
    // opaque image.
    EXPECT_FLOAT_EQ(l.uiVertices[4].color.a, 0.25f);
    EXPECT_EQ(l.uiVertices[0].position, Vector2(50, 100));  // clipped by scissor, not by moving vertices
    (void)inner;
}

TEST_F(DrawListTest, SpritesMapIntoTheirTextureAndRadialFillsTravelWithTheBatch) {
    Canvas& c = AddCanvas("Canvas");
    auto tex = std::make_shared<Texture2D>(100, 100, "atlas");
    Image& icon = AddImage("Icon", c.transform(), 0, 0, 20, 20, Color::white());
    // The upper right quarter of a 100 by 100 texture, so the uvs run from 50/100 = 0.5 to 1 on
    // both axes.
    icon.SetSprite(Sprite::Create(tex, Rect(50, 50, 50, 50)));
    Image& clock = AddImage("Clock", c.transform(), 30, 0, 20, 20, Color::white());
    clock.type = Image::Type::Filled;
    clock.fillMethod = Image::FillMethod::Radial360;
    clock.SetFillAmount(0.25f);
    auto& labelGo = AddRect("Label", c.transform(), 0, 50, 200, 30);
    auto& label = labelGo.AddComponent<Text>();
    label.SetText("Gold <b>500</b>");
    label.alignment = TextAnchor::MiddleCenter;
    Frames();

    FrameDrawList l = Build();
    // One batch each: the icon differs by its texture, the clock by its fill, and the label is
    // text.
    ASSERT_EQ(l.uiBatches.size(), 3u);
    EXPECT_EQ(l.uiBatches[0].texture, tex);
    EXPECT_EQ(l.uiVertices[0].uv, Vector2(0.5f, 0.5f));
    // Vertex 2 is the corner opposite vertex 0, so together they give the full uv range of the
    // quad.
    EXPECT_EQ(l.uiVertices[2].uv, Vector2(1, 1));
    EXPECT_EQ(l.uiBatches[1].fill, UIFill::Radial360);
    EXPECT_FLOAT_EQ(l.uiBatches[1].fillAmount, 0.25f);
    // Vertex 6 is the third of the clock's quad (4 + 2). Its local coordinate still reaches (1,
    // 1), so a quarter fill does not shorten the quad; the batch's fill amount carries it.
    EXPECT_EQ(l.uiVertices[6].local, Vector2(1, 1));
    ASSERT_EQ(l.uiBatches[2].kind, UIBatch::Kind::Text);
    // A text batch refers to an entry in the list's texts by index.
    const UIText& t = l.texts[static_cast<std::size_t>(l.uiBatches[2].textIndex)];
    EXPECT_EQ(t.rect, Rect(0, 50, 200, 30));
    EXPECT_EQ(t.alignment, static_cast<int>(TextAnchor::MiddleCenter));
    // The markup splits the label into "Gold " and a bold "500". The assert also guards the access
    // to run 1 below.
    ASSERT_EQ(t.runs->size(), 2u);
    EXPECT_TRUE((*t.runs)[1].bold);
}

TEST_F(DrawListTest, ARawImageShowsItsRenderTextureAndANestedSortingCanvasDrawsInItsOwnTurn) {
    Canvas& c = AddCanvas("Canvas");
    auto rt = std::make_shared<RenderTexture>();
    auto& raw = AddRect("View", c.transform(), 0, 0, 64, 64).AddComponent<RawImage>();
    raw.renderTexture = rt;
    auto& popupGo = AddRect("Popup", c.transform(), 0, 0, 10, 10);
    auto& popup = popupGo.AddComponent<Canvas>();
    // Together with the order of -5, this takes the popup out of its parent's sequence. It is
    // added after the raw image and yet must come out first.
    popup.overrideSorting = true;
    popup.SetSortingOrder(-5);
    popupGo.AddComponent<Image>().SetColor(Color::red());
    Frames();

    FrameDrawList l = Build();
    ASSERT_EQ(l.uiBatches.size(), 2u);
    EXPECT_EQ(l.uiVertices[l.uiBatches[0].firstVertex].color, Color::red());  // sorted below its parent
    // The texture is carried by the batch as the same shared object, not as a copy of its
    // contents.
    EXPECT_EQ(l.uiBatches[1].renderTexture, rt);
}

TEST_F(DrawListTest, ASpritelessImageShowsItsMaterialTextureAtItsOffsetAndScale) {
    Canvas& c = AddCanvas("Canvas");
    auto pattern = std::make_shared<Texture2D>(8, 8, "pattern");
    // The uvs checked below go up to 4.25, which repeats the pattern only if the texture wraps.
    pattern->wrapMode = TextureWrapMode::Repeat;
    Image& back = AddImage("Back", c.transform(), 0, 0, 100, 100, Color::white());
    back.material = std::make_shared<Material>("Back");
    back.material->mainTexture = pattern;
    back.material->mainTextureScale = {4.0f, 2.0f};
    back.material->mainTextureOffset = {0.25f, 0.0f};
    Frames();

    FrameDrawList l = Build();
    ASSERT_EQ(l.uiBatches.size(), 1u);
    EXPECT_EQ(l.uiBatches[0].texture, pattern);
    // A uv is the offset plus the corner times the scale: corner (0, 0) gives (0.25, 0) and corner
    // (1, 1) gives (0.25 + 4, 0 + 2).
    EXPECT_EQ(l.uiVertices[0].uv, Vector2(0.25f, 0.0f));
    EXPECT_EQ(l.uiVertices[2].uv, Vector2(4.25f, 2.0f));
}

TEST(PrimitiveMeshes, EveryMeshIsWholeTrianglesWithOutwardUnitNormals) {
    const PrimitiveMesh all[] = {PrimitiveMesh::Box,     PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder,
                                 PrimitiveMesh::Capsule, PrimitiveMesh::Plane,  PrimitiveMesh::Quad};
    for (PrimitiveMesh m : all) {
        SCOPED_TRACE(static_cast<int>(m));
        const auto& v = PrimitiveMeshes::Get(m);
        ASSERT_FALSE(v.empty());
        // The vertices form a plain triangle list, so a remainder would mean an incomplete
        // triangle.
        EXPECT_EQ(v.size() % 3, 0u);
        float top = -1e9f;
        for (const MeshVertex& p : v) {
            EXPECT_NEAR(p.normal.magnitude(), 1.0f, 1e-4f);
            // Closed shapes are centred on the origin, so outward normals point away from it.
            if (m != PrimitiveMesh::Plane && m != PrimitiveMesh::Quad && p.position.sqrMagnitude() > 1e-6f) {
                // Slightly below zero is accepted for rounding, since the dot product may be
                // exactly 0 on a valid surface. Points at the origin are left out above because
                // they have no direction to compare with.
                EXPECT_GE(Vector3::Dot(p.normal, p.position), -1e-4f);
            }
            top = std::max(top, p.position.y);
        }
        // Cylinder and capsule are two units tall, so they end at y = 1. The plane lies flat at y
        // = 0, and the box, sphere and quad are one unit tall and end at 0.5.
        const float expected = m == PrimitiveMesh::Cylinder || m == PrimitiveMesh::Capsule ? 1.0f
                               : m == PrimitiveMesh::Plane                                ? 0.0f
                                                                                          : 0.5f;
        EXPECT_NEAR(top, expected, 1e-4f);
    }
}

TEST_F(DrawListTest, PlaceholderTilesAreRoundedColouredLabelledAndSharedByName) {
    auto a = PlaceholderArt::Tile("Chest", Color(0.6f, 0.4f, 0.1f), "CH");
    auto b = PlaceholderArt::Tile("Chest", Color::red(), "X");
    // The name alone is the key: the second call gets the first tile back, and its red colour and
    // "X" label are ignored.
    EXPECT_EQ(a, b);
    const Texture2D& t = *a->texture;
    // One pixel per cell, checked first because the reads below depend on it.
    ASSERT_EQ(t.pixels.size(), static_cast<std::size_t>(t.width * t.height));
    EXPECT_EQ(t.GetPixel(0, 0).a, 0);  // the corner is cut round
    // A point near the left edge at half height, inside the rounded corners and away from the
    // label in the middle.
    const Color32 fill = t.GetPixel(10, t.height / 2);
    EXPECT_EQ(fill, Color32(Color(0.6f, 0.4f, 0.1f, 1)));
    // The label's light ink is somewhere in the middle band.
    int ink = 0;
    // Scans the middle third of the rows. The fill's red is about 0.6 * 255 = 153, far below 240,
    // so the background is not counted as ink.
    for (int y = t.height / 3; y < 2 * t.height / 3; ++y)
        for (int x = 0; x < t.width; ++x) ink += t.GetPixel(x, y).r > 240;
    EXPECT_GT(ink, 20);
    // The sprite covers its whole texture, so the tile is drawn uncropped.
    EXPECT_EQ(a->rect, Rect(0, 0, static_cast<float>(t.width), static_cast<float>(t.height)));
}

}  // namespace
}  // namespace atoll_test
