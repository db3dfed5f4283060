/*
 * Turns a frame's draw list into GL calls through two shader programs, one lit for meshes and one
 * flat for lines, sprites, text and UI. Render clears the screen, runs each camera pass, draws the
 * UI over the result and ends by dropping GL objects whose owners have died. Textures and render
 * targets are created on first use and cached by the address of their engine object, with a weak
 * pointer to tell a live owner from a reused address. Flat geometry shares one vertex buffer that
 * is refilled for each draw, so BindFlat has to select the program before DrawQuads is called.
 * Passes leave depth writes on and the scissor test off, because later clears depend on both.
 */
#include "engine/platform/sdl/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/PrimitiveMeshes.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

// The constructor describes this layout to GL as position at float 0, normal at float 3 and UV at
// float 6, so padding would shift the attributes.
static_assert(sizeof(MeshVertex) == 8 * sizeof(float), "mesh vertices are uploaded as they are");
// TextureFor uploads from and ReadPixels writes straight into arrays of this type as four bytes
// per pixel. Rows of four-byte pixels also meet GL's default unpack alignment of 4 at any width.
static_assert(sizeof(Color32) == 4, "pixels are uploaded as they are");

// Normals go through the inverse transpose so that they stay perpendicular under uneven scale.
// With scale (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0) and the surface direction (1, -1, 0)
// becomes (2, -1, 0), whose dot product is still 0.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uMVP;
uniform mat4 uModel;
out vec3 vNormal;
out vec2 vUV;
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vNormal = transpose(inverse(mat3(uModel))) * aNormal;
    vUV = aUV;
})";

// uLightDir is the direction the light travels, hence the minus sign, and it is not normalised
// here, so it has to arrive with unit length. Ambient 0.2 with white light at 60 degrees to the
// normal gives 0.2 + 0.5 = 0.7 of the base colour; a surface facing away keeps only the ambient
// part.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
out vec4 oColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
void main() {
    vec4 c = uColor * texture(uTex, vUV);
    float d = max(dot(normalize(vNormal), -uLightDir), 0.0);
    oColor = vec4(c.rgb * (uAmbient + uLightColor * d), c.a);
})";

// The four attribute locations must match the pointers the constructor sets up for FlatVertex.
// aLocal runs from 0 to 1 across a quad whatever its UVs are, which lets the fill test work on
// atlas regions too.
constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
uniform mat4 uMVP;
out vec2 vUV;
out vec2 vLocal;
out vec4 vColor;
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vUV = aUV;
    vLocal = aLocal;
    vColor = aColor;
})";

// Radial fills are cut here: the angle of the fragment about the fill's centre, in a frame
// turned so that the fill origin is always the same, against fillAmount of the sweep.
constexpr const char* kFlatFragment = R"(#version 330 core
in vec2 vUV;
in vec2 vLocal;
in vec4 vColor;
out vec4 oColor;
uniform sampler2D uTex;
uniform vec4 uTint;
uniform int uGrey;
uniform int uFill;
uniform float uFillAmount;
uniform int uFillOrigin;
uniform int uFillCw;
const float PI = 3.14159265;
bool Filled(vec2 p) {
    if (uFill == 3) {
        vec2 q = p - vec2(0.5);
        float start = -0.5 * PI + float(uFillOrigin) * 0.5 * PI;
        float a = atan(q.y, q.x);
        float d = uFillCw == 1 ? start - a : a - start;
        d = mod(d, 2.0 * PI);
        return d <= uFillAmount * 2.0 * PI;
    }
    vec2 q;
    if (uFill == 2) {
        if (uFillOrigin == 0) q = vec2(p.x - 0.5, p.y);
        else if (uFillOrigin == 1) q = vec2(0.5 - p.y, p.x);
        else if (uFillOrigin == 2) q = vec2(0.5 - p.x, 1.0 - p.y);
        else q = vec2(p.y - 0.5, 1.0 - p.x);
        float a = atan(q.y, q.x);
        float d = uFillCw == 1 ? PI - a : a;
        return d <= uFillAmount * PI;
    }
    if (uFillOrigin == 0) q = p;
    else if (uFillOrigin == 1) q = vec2(1.0 - p.y, p.x);
    else if (uFillOrigin == 2) q = vec2(1.0 - p.x, 1.0 - p.y);
    else q = vec2(p.y, 1.0 - p.x);
    float a = atan(q.y, q.x);
    float d = uFillCw == 1 ? 0.5 * PI - a : a;
    return d <= uFillAmount * 0.5 * PI;
}
void main() {
    if (uFill > 0 && !Filled(vLocal)) discard;
    vec4 c = texture(uTex, vUV) * vColor * uTint;
    if (uGrey == 1) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    oColor = c;
})";

// Logs and deletes a shader or program that failed its step.
template <class GetIv, class GetLog, class Delete>
GLuint Checked(GLuint object, GLenum status, GetIv getIv, GetLog getLog, Delete del, const char* what) {
    // GL cuts the log to the buffer and always terminates it, so a long message is shortened and
    // not overrun. The returned 0 is what Link and the constructor test for.
    GLint ok = 0;
    getIv(object, status, &ok);
    if (ok) return object;
    char log[1024];
    getLog(object, sizeof log, nullptr, log);
    Debug::LogError("GL: {0}: {1}", what, log);
    del(object);
    return 0;
}

// The null length array makes GL read the source up to its terminating zero.
GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return Checked(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "shader does not compile");
}

GLuint Link(const char* vertex, const char* fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only flagged for deletion here; GL frees it once the program that
    // holds it is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return Checked(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, "program does not link");
}

// A name that is not an active uniform gives -1, which the glUniform calls silently ignore.
GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// Acts on whichever texture is bound to GL_TEXTURE_2D. The minifying filter has to be set because
// GL's default expects mipmaps, and with only level 0 uploaded the texture would count as
// incomplete.
void SetTextureParams(bool repeat = false) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

// Sets the scissor box along with the viewport because glClear ignores the viewport. With the
// scissor test on, a camera that covers part of the screen then clears only its own part. Negative
// sizes are raised to 0, since GL rejects them.
void Viewport(const Rect& r) {
    const GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const GLsizei w = std::max(0, static_cast<int>(std::lround(r.width))), h = std::max(0, static_cast<int>(std::lround(r.height)));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
}

// Rounds outwards so that partly covered edge pixels survive: a clip from 10.4 to 15.2 becomes 10
// to 16, six pixels wide.
void Scissor(const Rect& r) {
    const GLint x0 = static_cast<GLint>(std::floor(r.xMin())), y0 = static_cast<GLint>(std::floor(r.yMin()));
    const GLint x1 = static_cast<GLint>(std::ceil(r.xMax())), y1 = static_cast<GLint>(std::ceil(r.yMax()));
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Text textures hold their top row first.
constexpr Vector2 kTextUvMin{0.0f, 1.0f};
// The lower edge of a quad thus samples v = 1, the last row uploaded, and the upper edge samples v
// = 0, the first one.
constexpr Vector2 kTextUvMax{1.0f, 0.0f};
// Centred on the origin with sides of 1, so a model matrix alone gives a sprite or a piece of text
// its size and place.
constexpr Rect kUnitQuad{-0.5f, -0.5f, 1.0f, 1.0f};

}  // namespace

// The array is returned by value, and callers pass its data() straight to DrawQuads. That works
// because the temporary lives until the end of the full expression and glBufferData copies the
// vertices before it returns.
std::array<GLRenderer::FlatVertex, 4> GLRenderer::Quad(const Rect& r, const Vector2& uvMin, const Vector2& uvMax, const Color& c) {
    return {{{r.xMin(), r.yMin(), 0, uvMin.x, uvMin.y, 0, 0, c.r, c.g, c.b, c.a},
             {r.xMin(), r.yMax(), 0, uvMin.x, uvMax.y, 0, 1, c.r, c.g, c.b, c.a},
             {r.xMax(), r.yMax(), 0, uvMax.x, uvMax.y, 1, 1, c.r, c.g, c.b, c.a},
             {r.xMax(), r.yMin(), 0, uvMax.x, uvMin.y, 1, 0, c.r, c.g, c.b, c.a}}};
}

// If either program fails, the constructor stops with ok_ still false, and Render and RenderCamera
// then do nothing.
GLRenderer::GLRenderer() {
    litProgram_ = Link(kLitVertex, kLitFragment);
    flatProgram_ = Link(kFlatVertex, kFlatFragment);
    if (!litProgram_ || !flatProgram_) return;

    // The loop index doubles as the PrimitiveMesh value, and DrawPass indexes meshes_ with the
    // same cast. A new mesh kind needs both this bound and the array size raised.
    for (int m = 0; m < 6; ++m) {
        const auto& verts = PrimitiveMeshes::Get(static_cast<PrimitiveMesh>(m));
        MeshBuffers& b = meshes_[m];
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(6 * sizeof(float)));
        b.count = static_cast<GLsizei>(verts.size());
    }

    glGenVertexArrays(1, &flatVao_);
    glGenBuffers(1, &flatVbo_);
    glGenBuffers(1, &quadIndices_);
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    const GLsizei stride = sizeof(FlatVertex);
    glEnableVertexAttribArray(0);
    // Each pointer call records the buffer bound at this moment in the vertex array. DrawFlat and
    // DrawQuads can therefore refill flatVbo_ without describing the layout again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, lx)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, r)));
    // The index buffer binding is part of the vertex array's state, so it must be made while
    // flatVao_ is bound. DrawQuads relies on it and never binds quadIndices_ itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glBindVertexArray(0);

    // Sampling this pixel multiplies by 1, so untextured geometry uses the same shaders and shows
    // its plain colour. TextureFor also returns it for missing or unusable textures.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    SetTextureParams();

    ok_ = text_.ok();
}

// The glDelete calls ignore the name 0, so this also works after the constructor has returned
// early.
GLRenderer::~GLRenderer() {
    for (auto& b : meshes_) {
        glDeleteBuffers(1, &b.vbo);
        glDeleteVertexArrays(1, &b.vao);
    }
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [k, t] : targets_) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &flatVbo_);
    glDeleteBuffers(1, &quadIndices_);
    glDeleteVertexArrays(1, &flatVao_);
    glDeleteProgram(litProgram_);
    glDeleteProgram(flatProgram_);
}

void GLRenderer::SetDrawableSize(int width, int height) {
    // At least 1 by 1, because the sizes feed the orthographic projections and the UI scale
    // factors, and CaptureScreenshot starts from row height - 1.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// Returns a GL texture holding the pixels, uploading only when the cached copy is missing or
// stale. Staleness is judged by owner, pixel address and pixel count. An upload leaves the texture
// bound to GL_TEXTURE_2D.
GLuint GLRenderer::TextureFor(const std::shared_ptr<Texture2D>& tex) {
    // GL reads width times height pixels from the array, so a count that disagrees with the
    // dimensions must not reach the upload.
    if (!tex || tex->pixels.size() != static_cast<std::size_t>(tex->width) * static_cast<std::size_t>(tex->height) ||
        tex->pixels.empty())
        return white_;
    TextureEntry& e = textures_[tex.get()];
    // A new owner at an old address, or pixels swapped out, means the upload is stale.
    const bool stale = e.owner.expired() || e.owner.lock() != tex || e.data != tex->pixels.data() || e.size != tex->pixels.size();
    if (e.id && !stale) return e.id;
    // A stale entry keeps its GL name; glTexImage2D replaces the storage behind it.
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, tex->pixels.data());
    SetTextureParams(tex->wrapMode == TextureWrapMode::Repeat);
    // Held weakly so that the cache does not keep the texture alive; EndFrame removes the entry
    // once the owner is gone.
    e.owner = tex;
    e.data = tex->pixels.data();
    e.size = tex->pixels.size();
    return e.id;
}

// Finds the framebuffer for a render texture. With create set, a missing, outdated or resized
// target is allocated afresh and cleared; without it, an existing target is returned even at its
// old size. After a resize from 256 to 512, the UI can still show the 256 image until the next
// pass draws into the texture. Creation changes the framebuffer, viewport and clear colour, so
// callers set their own afterwards.
GLRenderer::TargetEntry* GLRenderer::TargetFor(const std::shared_ptr<RenderTexture>& rt, bool create) {
    if (!rt) return nullptr;
    auto it = targets_.find(rt.get());
    if (it != targets_.end() && it->second.owner.lock() == rt && it->second.width == rt->width && it->second.height == rt->height)
        return &it->second;
    if (!create) return it != targets_.end() && it->second.owner.lock() == rt ? &it->second : nullptr;
    TargetEntry& e = targets_[rt.get()];
    // GL names are made once per entry. A resize or a new owner at the same address reuses them
    // and only replaces the storage.
    if (!e.fbo) {
        glGenFramebuffers(1, &e.fbo);
        glGenTextures(1, &e.color);
        glGenRenderbuffers(1, &e.depth);
    }
    e.owner = rt;
    e.width = std::max(1, rt->width);
    e.height = std::max(1, rt->height);
    glBindTexture(GL_TEXTURE_2D, e.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetTextureParams();
    glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
    // The packed format serves depth and stencil together, which is why it is attached at the
    // combined attachment point below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, e.width, e.height);
    glBindFramebuffer(GL_FRAMEBUFFER, e.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, e.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("GL: render texture \"{0}\" ({1}x{2}) is incomplete", rt->name, e.width, e.height);
    // Starts transparent rather than with whatever the driver left there.
    glViewport(0, 0, e.width, e.height);
    // glClear obeys the scissor box and the depth mask, so this reaches the whole target only with
    // the test off and depth writes on, the state DrawPass leaves behind.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return &e;
}

// Puts the flat program into a known state. Greyscale and fill are reset because uniforms keep
// their values between draws, and a UI batch's settings would otherwise carry over into sprites or
// text. The matrix is passed untransposed, so it must be column-major.
void GLRenderer::BindFlat(const float* mvp, GLuint texture, const Color& tint) {
    glUseProgram(flatProgram_);
    glUniformMatrix4fv(U(flatProgram_, "uMVP"), 1, GL_FALSE, mvp);
    glUniform4f(U(flatProgram_, "uTint"), tint.r, tint.g, tint.b, tint.a);
    glUniform1i(U(flatProgram_, "uTex"), 0);
    glUniform1i(U(flatProgram_, "uGrey"), 0);
    glUniform1i(U(flatProgram_, "uFill"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Binds all it needs itself, unlike DrawQuads, and draws the vertices in order without indices.
void GLRenderer::DrawFlat(const std::vector<FlatVertex>& vertices, GLenum mode, const float* mvp, GLuint texture,
                          const Color& tint) {
    if (vertices.empty()) return;
    BindFlat(mvp, texture, tint);
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FlatVertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
}

// Needs flatProgram_ in use already, as it sets only the matrix and texture. Tint, greyscale and
// fill stay as they were, which lets DrawUI set them per batch. Each quad is four consecutive
// vertices in the order Quad produces.
void GLRenderer::DrawQuads(const FlatVertex* vertices, std::size_t quads, const float* mvp, GLuint texture) {
    if (quads == 0) return;
    glBindVertexArray(flatVao_);
    if (quads > quadIndexCapacity_) {
        // Grows at least twofold so that slowly rising counts do not rebuild the indices each
        // time: from a capacity of 3, a request for 4 gives 6 quads, or 36 indices. Quad 1 uses 4,
        // 5, 6, 4, 6, 7.
        quadIndexCapacity_ = std::max<std::size_t>(quads, quadIndexCapacity_ * 2);
        std::vector<GLuint> idx;
        idx.reserve(quadIndexCapacity_ * 6);
        for (GLuint q = 0; q < quadIndexCapacity_; ++q)
            for (GLuint k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(), GL_STATIC_DRAW);
    }
    glUniformMatrix4fv(U(flatProgram_, "uMVP"), 1, GL_FALSE, mvp);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * 4 * sizeof(FlatVertex)), vertices, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
}

// Draws the whole frame, passes in list order and the UI last. DrawOverlay has to come after this
// call, because the screen is cleared here.
void GLRenderer::Render(const FrameDrawList& frame) {
    if (!ok_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    // Alpha has its own factors so that coverage adds up properly in render textures. Alpha 0.5
    // over an empty target stores 0.5, where the colour factors would store 0.25, and an opaque
    // target stays at 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    bool screenDrawn = false;
    for (const CameraPass& pass : frame.passes) {
        DrawPass(pass, frame.lighting);
        // Only a pass without a target reaches the screen, so a frame made up of render texture
        // passes still gets the message below.
        screenDrawn = screenDrawn || !pass.target;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    if (!screenDrawn) {
        // Say so instead of showing a black window.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.12f, 0.12f, 0.14f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        std::vector<TextRun> runs{{"No cameras rendering", Color(0.8f, 0.8f, 0.8f, 1), false, false, 18}};
        pieces_.clear();
        text_.Layout(runs, Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)), 1.0f, 4, false, pieces_);
        const Matrix4x4 ortho = Matrix4x4::Ortho(0, static_cast<float>(width_), 0, static_cast<float>(height_), -1, 1);
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        BindFlat(ortho.data(), white_, Color::white());
        for (const TextPiece& p : pieces_) {
            const Rect& r = p.rect;
            const Color& c = p.color;
            DrawQuads(Quad(r, kTextUvMin, kTextUvMax, c).data(), 1, ortho.data(), p.texture);
        }
    }
    DrawUI(frame);
    // Has to follow the last draw of the frame, since it deletes textures and targets.
    EndFrame();
}

// Draws one camera's view: opaque meshes, lines, transparent meshes, sprites, then world text.
// Only the opaque meshes write depth. The rest are hidden behind them but not by one another, so
// among those the list order decides what lies on top.
void GLRenderer::DrawPass(const CameraPass& pass, const LightingState& light) {
    if (pass.target) {
        // Never null here, because the target is set and creation is allowed.
        TargetEntry* t = TargetFor(pass.target, true);
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // On before the clear, so that the clear stays inside the camera's rectangle.
    glEnable(GL_SCISSOR_TEST);
    Viewport(pass.pixelRect);
    if (pass.clear == ClearMode::Color) {
        // The screen stays opaque; a texture keeps the camera's alpha for the UI to blend.
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.target ? pass.background.a : 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == ClearMode::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Matrix4x4 vp = pass.projection * pass.view;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Runs once for opaque and once for transparent meshes. The program and light uniforms are set
    // in each run because drawing lines in between switches to the flat program.
    auto drawMeshes = [&](const std::vector<MeshDraw>& list) {
        if (list.empty()) return;
        glUseProgram(litProgram_);
        glUniform3f(U(litProgram_, "uLightDir"), light.direction.x, light.direction.y, light.direction.z);
        // Without a directional light the colour is black, which leaves just the ambient term.
        const Color lc = light.hasDirectional ? light.color : Color::black();
        glUniform3f(U(litProgram_, "uLightColor"), lc.r, lc.g, lc.b);
        glUniform3f(U(litProgram_, "uAmbient"), light.ambient.r, light.ambient.g, light.ambient.b);
        glUniform1i(U(litProgram_, "uTex"), 0);
        glActiveTexture(GL_TEXTURE0);
        const GLint uMVP = U(litProgram_, "uMVP"), uModel = U(litProgram_, "uModel"), uColor = U(litProgram_, "uColor");
        for (const MeshDraw& d : list) {
            const Matrix4x4 mvp = vp * d.model;
            glUniformMatrix4fv(uMVP, 1, GL_FALSE, mvp.data());
            glUniformMatrix4fv(uModel, 1, GL_FALSE, d.model.data());
            glUniform4f(uColor, d.color.r, d.color.g, d.color.b, d.color.a);
            glBindTexture(GL_TEXTURE_2D, TextureFor(d.texture));
            const MeshBuffers& b = meshes_[static_cast<int>(d.mesh)];
            glBindVertexArray(b.vao);
            glDrawArrays(GL_TRIANGLES, 0, b.count);
        }
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawMeshes(pass.opaque);

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // The vertices are drawn as triangles, so each line must already have been expanded into
    // groups of three.
    if (!pass.lines.empty()) {
        scratch_.clear();
        for (const LineVertex& v : pass.lines)
            scratch_.push_back({v.position.x, v.position.y, v.position.z, 0, 0, 0, 0, v.color.r, v.color.g, v.color.b, v.color.a});
        DrawFlat(scratch_, GL_TRIANGLES, vp.data(), white_);
    }
    drawMeshes(pass.transparent);

    if (!pass.sprites.empty()) {
        BindFlat(vp.data(), white_, Color::white());
        for (const WorldQuadDraw& s : pass.sprites) {
            // The rightmost matrix applies first: model to world, then view and projection.
            const Matrix4x4 mvp = vp * s.model;
            const Color& c = s.color;
            DrawQuads(Quad(kUnitQuad, s.uvMin, s.uvMax, c).data(), 1, mvp.data(), TextureFor(s.texture));
        }
    }

    if (!pass.texts.empty()) {
        constexpr float kPixels = 32.0f;  // rendered at this size, then scaled into the world
        BindFlat(vp.data(), white_, Color::white());
        for (const WorldTextDraw& t : pass.texts) {
            std::vector<TextRun> runs{{t.text, t.color, false, false, kPixels}};
            pieces_.clear();
            text_.Layout(runs, Rect(), 1.0f, t.anchor, false, pieces_);
            int lw = 0, lh = 1;
            text_.Measure("", static_cast<int>(kPixels), false, lw, lh);
            // World units per text pixel. If the measured height is 40 pixels and lineHeight is 2,
            // k is 0.05 and a piece 20 pixels wide becomes 1 unit wide. The lower bound of 1
            // avoids dividing by zero.
            const float k = t.lineHeight / static_cast<float>(std::max(1, lh));
            for (const TextPiece& p : pieces_) {
                // Stretches the unit quad to the size of the piece and moves it to the piece's
                // centre, still in the text's own space; t.model then carries it into the world.
                const Matrix4x4 place = Matrix4x4::TRS(Vector3(p.rect.center().x * k, p.rect.center().y * k, 0),
                                                       Quaternion::identity(), Vector3(p.rect.width * k, p.rect.height * k, 1));
                const Matrix4x4 mvp = vp * t.model * place;
                const Color& c = p.color;
                DrawQuads(Quad(kUnitQuad, kTextUvMin, kTextUvMax, c).data(), 1, mvp.data(), p.texture);
            }
        }
    }
    // Depth clears are ignored while depth writes are off, so the next pass or frame needs this
    // back on.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

// Draws the batches in list order with no depth test, so later ones cover earlier ones.
void GLRenderer::DrawUI(const FrameDrawList& frame) {
    if (frame.uiBatches.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The draw list is in the engine's screen pixels; the drawable may be larger (HiDPI).
    const float sw = frame.screenWidth > 0 ? static_cast<float>(frame.screenWidth) : static_cast<float>(width_);
    const float sh = frame.screenHeight > 0 ? static_cast<float>(frame.screenHeight) : static_cast<float>(height_);
    // A 2560 pixel drawable with a 1280 pixel engine screen gives kx = 2. Vertices need no
    // scaling, since the projection spans the engine's screen, but scissor boxes and text layout
    // work in drawable pixels and do.
    const float kx = static_cast<float>(width_) / sw, ky = static_cast<float>(height_) / sh;
    const Matrix4x4 ortho = Matrix4x4::Ortho(0, sw, 0, sh, -1, 1);
    BindFlat(ortho.data(), white_, Color::white());
    const GLint uGrey = U(flatProgram_, "uGrey"), uFill = U(flatProgram_, "uFill");
    const GLint uAmount = U(flatProgram_, "uFillAmount"), uOrigin = U(flatProgram_, "uFillOrigin"), uCw = U(flatProgram_, "uFillCw");

    // Converts the frame's UI vertices once; each quad batch then uploads its own slice, found by
    // firstVertex.
    scratch_.clear();
    scratch_.reserve(frame.uiVertices.size());
    for (const UIDrawVertex& v : frame.uiVertices)
        scratch_.push_back({v.position.x, v.position.y, 0, v.uv.x, v.uv.y, v.local.x, v.local.y, v.color.r, v.color.g, v.color.b,
                            v.color.a});
    std::vector<FlatVertex> textQuads;
    for (const UIBatch& b : frame.uiBatches) {
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            Scissor(Rect(b.clip.x * kx, b.clip.y * ky, b.clip.width * kx, b.clip.height * ky));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glUniform1i(uGrey, b.greyscale ? 1 : 0);
        // The number must match the shader's cases: 3 sweeps a full circle, 2 a half circle from
        // an edge, other positive values a quarter from a corner, and 0 skips the test. For 3 with
        // origin 0 and clockwise, the sweep starts at the bottom at -90 degrees. A fragment
        // straight right of the centre lies at 0, so its distance is -90 mod 360 = 270, and it
        // shows from fillAmount 0.75 on.
        glUniform1i(uFill, static_cast<int>(b.fill));
        glUniform1f(uAmount, b.fillAmount);
        glUniform1i(uOrigin, b.fillOrigin);
        glUniform1i(uCw, b.fillClockwise ? 1 : 0);
        if (b.kind == UIBatch::Kind::Quads) {
            GLuint tex = white_;
            if (b.renderTexture) {
                // A texture that no pass has rendered yet has no target, and the batch falls back
                // to white.
                if (TargetEntry* t = TargetFor(b.renderTexture, false)) tex = t->color;
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
            } else {
                tex = TextureFor(b.texture);
            }
            DrawQuads(scratch_.data() + b.firstVertex, static_cast<std::size_t>(b.vertexCount / 4), ortho.data(), tex);
            continue;
        }
        const UIText& t = frame.texts[static_cast<std::size_t>(b.textIndex)];
        if (!t.runs) continue;
        pieces_.clear();
        // Laid out in drawable pixels so glyphs are crisp, then mapped back into screen units.
        text_.Layout(*t.runs, Rect(t.rect.x * kx, t.rect.y * ky, t.rect.width * kx, t.rect.height * ky), t.scale * ky,
                     t.alignment, true, pieces_, t.fitMin, t.fitMax);
        for (const TextPiece& p : pieces_) {
            const Rect r(p.rect.x / kx, p.rect.y / ky, p.rect.width / kx, p.rect.height / ky);
            // The text's own alpha multiplies that of each piece, so runs with different colours
            // fade together.
            const Color c(p.color.r, p.color.g, p.color.b, p.color.a * t.alpha);
            DrawQuads(Quad(r, kTextUvMin, kTextUvMax, c).data(), 1, ortho.data(), p.texture);
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

// Lays the text out first, since the box behind it needs the extent of the pieces, then draws the
// box and the text on top of it.
void GLRenderer::DrawOverlay(const std::string& text) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const Matrix4x4 ortho = Matrix4x4::Ortho(0, w, 0, h, -1, 1);
    pieces_.clear();
    std::vector<TextRun> runs{{text, Color(0.6f, 1.0f, 0.6f, 1), false, false, 14}};
    text_.Layout(runs, Rect(8, 0, w - 16, h - 8), 1.0f, 0, false, pieces_);
    // Y grows upwards, so the box hangs from the top edge h down to the lowest piece. With h =
    // 720, a lowest edge of 690 and a right edge of 200, it spans 0 to 208 across and 684 to 720
    // up.
    float right = 0, bottom = h;
    for (const TextPiece& p : pieces_) {
        right = std::max(right, p.rect.xMax());
        bottom = std::min(bottom, p.rect.yMin());
    }
    BindFlat(ortho.data(), white_, Color::white());
    DrawQuads(Quad(Rect::MinMaxRect(0, bottom - 6, right + 8, h), Vector2(), Vector2(), Color(0, 0, 0, 0.6f)).data(), 1,
              ortho.data(), white_);
    for (const TextPiece& p : pieces_) {
        const Rect& r = p.rect;
        const Color& c = p.color;
        DrawQuads(Quad(r, kTextUvMin, kTextUvMax, c).data(), 1, ortho.data(), p.texture);
    }
}

// Draws a single pass outside Render, so it sets the culling and blending state that Render would
// have set. It neither draws the UI nor runs EndFrame, and it leaves the default framebuffer bound
// at full size.
bool GLRenderer::RenderCamera(const CameraPass& pass, const LightingState& lighting) {
    if (!ok_) return false;
    glDisable(GL_CULL_FACE);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawPass(pass, lighting);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    return true;
}

// Copies back what was last drawn into the target, at the size it was drawn with. Returns false
// and leaves out untouched if nothing was ever rendered to it. Rows come bottom first, the order
// TextureFor uploads, so the result can be used as a texture without flipping.
bool GLRenderer::ReadPixels(const RenderTexture& source, Texture2D& out) {
    auto it = targets_.find(&source);
    // An expired owner means the entry belongs to a dead texture that had the same address.
    if (it == targets_.end() || it->second.owner.expired()) return false;
    const TargetEntry& t = it->second;
    out.width = t.width;
    out.height = t.height;
    out.pixels.assign(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height), Color32());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Waits until the GPU has finished the drawing issued so far, so calling this every frame
    // costs time.
    glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

void GLRenderer::EndFrame() {
    text_.EndFrame();
    // Forget textures whose owners are gone; their addresses may be reused.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            // The map entries hold bare GL names and free nothing themselves, so the names have to
            // be deleted before the entry is erased.
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.owner.expired()) {
            glDeleteFramebuffers(1, &it->second.fbo);
            glDeleteTextures(1, &it->second.color);
            glDeleteRenderbuffers(1, &it->second.depth);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
