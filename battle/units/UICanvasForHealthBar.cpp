/*
 * Awake claims the shared instance when it is empty, dead or already this canvas.
 */
#include "battle/units/UICanvasForHealthBar.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void UICanvasForHealthBar::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}
