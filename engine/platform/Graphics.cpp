/*
 * Builds the frame's draw list in the Render phase and passes it to the installed backend, or does
 * the same for one camera on request. A single camera has its own pass and lighting, so lastFrame
 * still gives the last frame's list. The static calls find the system through the current runtime
 * and return false when no backend is set.
 */
#include "engine/platform/Graphics.h"

#include "engine/core/Log.h"
#include "engine/platform/DrawListBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderRegistry.h"
#include "engine/runtime/Runtime.h"

namespace engine {

Graphics& Graphics::Get() { return Runtime::Current().System<Graphics>(); }

void Graphics::OnPhase(FramePhase phase, Runtime&) {
    if (phase != FramePhase::Render || !backend_) return;
    DrawListBuilder::Build(frame_);
    backend_->Render(frame_);
}

bool Graphics::RenderCamera(const Camera& camera) {
    Runtime& runtime = Runtime::Current();
    Graphics& self = runtime.System<Graphics>();
    if (!self.backend_) return false;
    DrawListBuilder::BuildCameraPass(self.single_, self.singleLighting_, camera, runtime.System<RenderRegistry>());
    const bool drawn = self.backend_->RenderCamera(self.single_, self.singleLighting_);
    // The pass points into components; it must not outlive this call.
    self.single_.camera = nullptr;
    // Dropping the reference keeps the reused pass from holding the render texture until the next
    // call.
    self.single_.target.reset();
    return drawn;
}

bool Graphics::ReadPixels(const RenderTexture& source, Texture2D& out) {
    IRenderBackend* b = Get().backend();
    return b && b->ReadPixels(source, out);
}

bool Graphics::CaptureScreenshot(const std::string& path) {
    IRenderBackend* b = Get().backend();
    if (!b) {
        Debug::LogWarning("Screenshot \"{0}\" not taken: nothing is drawn in a headless run", path);
        return false;
    }
    return b->CaptureScreenshot(path);
}

}  // namespace engine
