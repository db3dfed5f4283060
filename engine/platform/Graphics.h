#pragma once
// Drives rendering in the frame's Render phase: builds the draw list from the world and hands it
// to the installed backend. Without a backend (headless) nothing is built and read-backs fail.
#include <memory>
#include <string>

#include "engine/platform/DrawList.h"
#include "engine/platform/RenderBackend.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class Graphics : public EngineSystem {
public:
    static Graphics& Get();

    void OnPhase(FramePhase phase, Runtime& runtime) override;

    void SetBackend(std::shared_ptr<IRenderBackend> backend) { backend_ = std::move(backend); }
    IRenderBackend* backend() const { return backend_.get(); }
    // The draw list of the last rendered frame.
    const FrameDrawList& lastFrame() const { return frame_; }

    // Draws one camera into its target at once, enabled or not (portraits, editor captures);
    // false when nothing draws. Read the target back with ReadPixels.
    static bool RenderCamera(const Camera& camera);
    // Read-back of a camera's target; false when nothing draws.
    static bool ReadPixels(const RenderTexture& source, Texture2D& out);
    static bool CaptureScreenshot(const std::string& path);

private:
    std::shared_ptr<IRenderBackend> backend_;
    FrameDrawList frame_;
    CameraPass single_;
    LightingState singleLighting_;
};

}  // namespace engine
