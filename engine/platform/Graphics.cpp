#include "engine/platform/Graphics.h"

#include "engine/core/Log.h"
#include "engine/platform/DrawListBuilder.h"
#include "engine/runtime/Runtime.h"

namespace engine {

Graphics& Graphics::Get() { return Runtime::Current().System<Graphics>(); }

void Graphics::OnPhase(FramePhase phase, Runtime&) {
    if (phase != FramePhase::Render || !backend_) return;
    DrawListBuilder::Build(frame_);
    backend_->Render(frame_);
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
