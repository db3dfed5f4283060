#pragma once
// What a front end implements to put a frame on screen: submit a built draw list, draw one
// camera's pass at once, read a render texture back into a texture, and capture the back
// buffer. The headless build has none.
#include <string>

#include "engine/platform/DrawList.h"

namespace engine {

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual void Render(const FrameDrawList& frame) = 0;
    // Draws one pass into its target now, outside the frame; false when the backend cannot.
    virtual bool RenderCamera(const CameraPass& /*pass*/, const LightingState& /*lighting*/) { return false; }
    // Copies what `source` holds now into `out`, resizing it to the source's size.
    virtual bool ReadPixels(const RenderTexture& source, Texture2D& out) = 0;
    // Writes what has been drawn to the screen this frame as a PNG.
    virtual bool CaptureScreenshot(const std::string& path) = 0;
};

}  // namespace engine
