#pragma once
// Turns the running world into a FrameDrawList: every enabled camera's pass (meshes, sprites,
// lines, world text, lit by the first directional light) and every canvas's UI batches in sort
// order. Pure CPU work over the registry and the canvases; the backend only submits the result.
#include "engine/platform/DrawList.h"

namespace engine {

class Camera;
class RenderRegistry;
class UISystem;

class DrawListBuilder {
public:
    // The whole frame of the current runtime, for a screen of its Screen size.
    static void Build(FrameDrawList& out);
    static void BuildScene(FrameDrawList& out, const RenderRegistry& registry);
    static void BuildCanvases(FrameDrawList& out, UISystem& ui);
    // One camera's pass and the scene's lighting, whether or not the camera is enabled.
    static void BuildCameraPass(CameraPass& pass, LightingState& lighting, const Camera& camera,
                                const RenderRegistry& registry);
};

}  // namespace engine
