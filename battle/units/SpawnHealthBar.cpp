/*
 * Awake looks up the health part and Start copies the bar template under the shared canvas, then
 * gives the copy that health, this transform to follow and its offset.
 */
#include "battle/units/SpawnHealthBar.h"

#include "battle/units/HealthBar.h"
#include "battle/units/UICanvasForHealthBar.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void SpawnHealthBar::Awake() { health = GetComponent<BQInterfaces::IHealth>(); }

void SpawnHealthBar::Start() {
    UICanvasForHealthBar* canvas = UICanvasForHealthBar::Instance();
    // Outside a battle (the village shows the same templates) there is no bar canvas.
    if (!canvas || !healthBarTemplate) return;
    engine::GameObject& object = engine::Instantiate(healthBarTemplate, &canvas->transform());
    auto* bar = object.GetComponent<HealthBar>();
    // Without a HealthBar nothing could drive the copy, so it is destroyed again and bar_ stays
    // empty.
    if (!bar) {
        engine::Debug::LogError("[SpawnHealthBar] The bar template {0} has no HealthBar", healthBarTemplate.name);
        engine::Destroy(object);
        return;
    }
    bar_ = bar;
    bar->SetHealth(health);
    bar->SetTarget(&transform());
    bar->SetPositionAndSize();
    bar->SetOffset(_offset);
}
