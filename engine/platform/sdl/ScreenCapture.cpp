// Back-buffer capture to PNG (the writer's implementation lives in engine/render/ImageConversion).
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/sdl/GLRenderer.h"

#include <stb/stb_image_write.h>

namespace engine {

bool GLRenderer::CaptureScreenshot(const std::string& path) {
    const int w = width_, h = height_;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    // GL's rows start at the bottom, PNG's at the top.
    const std::size_t stride = static_cast<std::size_t>(w) * 3;
    if (!stbi_write_png(path.c_str(), w, h, 3, rgb.data() + stride * static_cast<std::size_t>(h - 1), -static_cast<int>(stride))) {
        Debug::LogError("Screenshot: cannot write \"{0}\"", path);
        return false;
    }
    Debug::Log("Screenshot saved to \"{0}\" ({1}x{2})", path, w, h);
    return true;
}

}  // namespace engine
