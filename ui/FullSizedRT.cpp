/*
 * Offers the texture the current screen size every frame; the aspect and creations_ change only
 * when RecreateRenderTexture returns true.
 */
#include "ui/FullSizedRT.h"

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "ui/SizedRT.h"

void FullSizedRT::Update() {
    if (!_renderTexture) return;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (!RecreateRenderTexture(*_renderTexture, w, h)) return;
    if (_villageCamera) _villageCamera->SetAspect(static_cast<float>(w) / static_cast<float>(h));
    ++creations_;
}
