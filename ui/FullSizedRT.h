#pragma once
// Keeps a camera's render texture as large as the screen, with the village camera at the
// screen's aspect; re-created only when the screen's size changes.
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

class FullSizedRT : public engine::Component {
public:
    engine::Ref<engine::Camera> _villageCamera;
    std::shared_ptr<engine::RenderTexture> _renderTexture;

    int creations() const { return creations_; }

protected:
    void Update() override;

private:
    int creations_ = 0;
};

