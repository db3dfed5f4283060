#pragma once
// The OpenGL 3.3 core backend: submits a FrameDrawList (camera passes into the screen or render
// textures, then the UI), reads render textures back and captures the back buffer to PNG. Needs
// a current GL context for its whole life.
#include <epoxy/gl.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/RenderBackend.h"
#include "engine/platform/sdl/TextRenderer.h"

namespace engine {

class GLRenderer : public IRenderBackend {
public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    bool ok() const { return ok_; }
    // The size of the default framebuffer in pixels.
    void SetDrawableSize(int width, int height);

    void Render(const FrameDrawList& frame) override;
    bool RenderCamera(const CameraPass& pass, const LightingState& lighting) override;
    bool ReadPixels(const RenderTexture& source, Texture2D& out) override;
    bool CaptureScreenshot(const std::string& path) override;

    // Text in a dark box at the top-left of the screen (the frame-time overlay).
    void DrawOverlay(const std::string& text);
    TextRenderer& text() { return text_; }

private:
    struct FlatVertex {
        float x, y, z, u, v, lx, ly, r, g, b, a;
    };
    struct MeshBuffers {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
    };
    struct TextureEntry {
        std::weak_ptr<Texture2D> owner;
        GLuint id = 0;
        const void* data = nullptr;
        std::size_t size = 0;
    };
    struct TargetEntry {
        std::weak_ptr<RenderTexture> owner;
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    // Corners min-min, min-max, max-max, max-min, the order the quad index buffer expects.
    static std::array<FlatVertex, 4> Quad(const Rect& r, const Vector2& uvMin, const Vector2& uvMax, const Color& c);
    void DrawPass(const CameraPass& pass, const LightingState& light);
    void DrawUI(const FrameDrawList& frame);
    void DrawFlat(const std::vector<FlatVertex>& vertices, GLenum mode, const float* mvp, GLuint texture,
                  const Color& tint = Color::white());
    void DrawQuads(const FlatVertex* vertices, std::size_t quads, const float* mvp, GLuint texture);
    GLuint TextureFor(const std::shared_ptr<Texture2D>& tex);
    TargetEntry* TargetFor(const std::shared_ptr<RenderTexture>& rt, bool create);
    void BindFlat(const float* mvp, GLuint texture, const Color& tint);
    void EndFrame();

    bool ok_ = false;
    int width_ = 1, height_ = 1;
    GLuint litProgram_ = 0, flatProgram_ = 0;
    GLuint flatVao_ = 0, flatVbo_ = 0, quadIndices_ = 0;
    std::size_t quadIndexCapacity_ = 0;
    GLuint white_ = 0;
    MeshBuffers meshes_[6];
    std::map<const Texture2D*, TextureEntry> textures_;
    std::map<const RenderTexture*, TargetEntry> targets_;
    std::vector<FlatVertex> scratch_;
    std::vector<TextPiece> pieces_;
    TextRenderer text_;
};

}  // namespace engine
