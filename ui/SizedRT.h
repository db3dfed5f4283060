#pragma once
// Keeps a camera's render texture the pixel size of the interface rect that shows it, at the
// rect's aspect ratio. Re-creating drops the texture's contents, so it happens only when the
// size really changes; a size below one pixel is never created.
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace engine {
class AspectRatioFitter;
class Camera;
class RectTransform;
}  // namespace engine

class SizedRT : public engine::Component {
public:
    engine::Ref<engine::Camera> _camera;
    std::shared_ptr<engine::RenderTexture> _renderTexture;

    // How often the texture was (re)created.
    int creations() const { return creations_; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> rect_;
    engine::Ref<engine::AspectRatioFitter> fitter_;
    int creations_ = 0;
};

// Sets a texture to a new size, as releasing and creating it again; false when it already had it
// or the size is below one pixel.
bool RecreateRenderTexture(engine::RenderTexture& texture, int width, int height);
