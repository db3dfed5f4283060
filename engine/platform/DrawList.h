#pragma once
// One frame of what to draw, built on the CPU from the render registry and the canvases, and
// handed to a backend to submit. It holds no GL state, so it is built and checked headless.
// Pointers into components stay valid only for the frame it was built in.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Camera;
struct TextRun;

struct MeshDraw {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Matrix4x4 model;
    Color color = Color::white();
    std::shared_ptr<Texture2D> texture;
    float viewDepth = 0.0f;  // along the camera's view, for sorting
    int sortingOrder = 0;
};

// A textured quad in the world: a sprite, or world text once the backend has laid it out.
// `model` maps the unit quad (-0.5..0.5 on X and Y) onto the world.
struct WorldQuadDraw {
    Matrix4x4 model;
    Color color = Color::white();
    std::shared_ptr<Texture2D> texture;
    Vector2 uvMin{0.0f, 0.0f};
    Vector2 uvMax{1.0f, 1.0f};
    float viewDepth = 0.0f;
    int sortingOrder = 0;
};

// Text in the world: the backend measures it and places it around the anchor.
struct WorldTextDraw {
    std::string text;
    Matrix4x4 model;           // the object's placement; text lies in its XY plane
    Color color = Color::white();
    float lineHeight = 1.0f;   // world units per line
    int anchor = 0;            // a TextAnchor value: row * 3 + column, upper-left first
    float viewDepth = 0.0f;
};

struct LineVertex {
    Vector3 position;
    Color color;
};

struct LightingState {
    bool hasDirectional = false;
    Vector3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color color = Color::white();          // colour × intensity
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
};

enum class ClearMode { Color, Depth, Nothing };

// Everything one camera draws, in the order the backend should draw it.
struct CameraPass {
    const Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> target;  // null: the screen
    Rect pixelRect;                         // in the target's pixels, origin bottom-left
    ClearMode clear = ClearMode::Color;
    Color background;
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 cameraPosition;
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;  // back to front
    std::vector<WorldQuadDraw> sprites;  // sorting order, then back to front
    std::vector<WorldTextDraw> texts;    // back to front
    std::vector<LineVertex> lines;       // triangles, three vertices each
};

// A UI vertex in screen pixels. `local` is the point's place in its graphic's rect (0..1),
// which radial fills are cut by.
struct UIDrawVertex {
    Vector2 position;
    Vector2 uv;
    Vector2 local;
    Color color;
};

enum class UIFill { None, Radial90, Radial180, Radial360 };

// A run of UI quads drawn with one state, or one label. Batches are in draw order.
struct UIBatch {
    enum class Kind { Quads, Text };
    Kind kind = Kind::Quads;
    int firstVertex = 0;  // quads: four vertices each (min-min, min-max, max-max, max-min)
    int vertexCount = 0;
    std::shared_ptr<Texture2D> texture;          // null: plain white
    std::shared_ptr<RenderTexture> renderTexture;  // drawn instead of texture when set
    bool greyscale = false;
    bool clipped = false;
    Rect clip;  // screen pixels
    UIFill fill = UIFill::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    int textIndex = -1;  // into FrameDrawList::texts
};

struct UIText {
    const std::vector<TextRun>* runs = nullptr;
    Rect rect;          // screen pixels
    float scale = 1.0f; // screen pixels per canvas unit
    int alignment = 0;  // a TextAnchor value
    float alpha = 1.0f; // canvas groups' alpha
    // Best fit, as factors of the runs' sizes; fitMax 0 is off.
    float fitMin = 0.0f;
    float fitMax = 0.0f;
};

struct FrameDrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    LightingState lighting;
    std::vector<CameraPass> passes;  // texture targets first, then the screen; each in depth order
    std::vector<UIDrawVertex> uiVertices;
    std::vector<UIBatch> uiBatches;
    std::vector<UIText> texts;

    void Clear();
    std::size_t uiQuadCount() const { return uiVertices.size() / 4; }
};

}  // namespace engine
