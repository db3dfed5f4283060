/*
 * Checks the wanted size every frame, taking the width from the rect's anchors and the height from
 * the camera's aspect, which follows the fitter when there is one.
 */
#include "ui/SizedRT.h"

#include "engine/scene/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RectTransform.h"

bool RecreateRenderTexture(engine::RenderTexture& texture, int width, int height) {
    if (width < 1 || height < 1) return false;
    if (texture.width == width && texture.height == height) return false;
    texture.width = width;
    texture.height = height;
    return true;
}

void SizedRT::Start() {
    rect_ = dynamic_cast<engine::RectTransform*>(&transform());
    fitter_ = GetComponent<engine::AspectRatioFitter>();
}

void SizedRT::Update() {
    if (!_camera || !_renderTexture || !rect_) return;
    if (fitter_ && _camera->aspect() != fitter_->aspectRatio()) _camera->SetAspect(fitter_->aspectRatio());
    const float aspect = _camera->aspect();
    // Guards the division below.
    if (aspect <= 0.0f) return;
    // Anchors from 0.25 to 0.75 on a screen 1080 pixels wide give 540; at aspect 1.5 the height is
    // 360. Fractions are cut off.
    const float width = (rect_->anchorMax().x - rect_->anchorMin().x) * static_cast<float>(engine::Screen::width());
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(static_cast<float>(w) / aspect);
    if (RecreateRenderTexture(*_renderTexture, w, h)) ++creations_;
}
