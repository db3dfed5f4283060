/*
 * Sets up health bars in three parts: a template that builds a single bar, a spawner that carries
 * this template and a height offset, and a canvas for the bars. Unit and building templates
 * receive only the spawner here; the bar itself is built from its template later.
 */
#include "content/skills/HealthBars.h"

#include "battle/units/HealthBar.h"
#include "battle/units/SpawnHealthBar.h"
#include "battle/units/UICanvasForHealthBar.h"
#include "content/UIBuild.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"

namespace content::skills {
namespace {

// Stretches over the whole parent and stays out of raycasts, so a bar does not swallow taps.
engine::Image& BarImage(const char* name, engine::Transform& parent, const engine::Color& colour) {
    engine::GameObject& object = engine::UI::CreateUIObject(name, &parent);
    auto& rect = engine::UI::Rect(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(colour);
    image.raycastTarget = false;
    return image;
}

void BuildBar(engine::GameObject& root) {
    auto& rect = engine::UI::MakeRect(root);
    // One unit by a seventh: the bar's size comes from its scale, set from the camera distance.
    rect.SetSizeDelta({1.0f, 0.15f});
    // Made before the fill, so the fill is drawn over it.
    BarImage("Background", root.transform(), engine::Color(0.1f, 0.1f, 0.1f, 0.85f));
    engine::Image& fill = BarImage("Fill", root.transform(), engine::Color::white());
    // A filled image is cut off by its fill amount, so the bar can shrink without its rect
    // changing.
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    auto& bar = root.AddComponent<HealthBar>();
    bar.imageHealthBar = &fill;
    bar.baseSizeModifier = 4000.0f;
    bar.doScale = true;
    bar.scalingModifier = 1.0f;
}

}  // namespace

const engine::Template& HealthBarTemplate() {
    // Built on the first call and shared from then on.
    static const engine::Template bar{"HealthBar", BuildBar};
    return bar;
}

void AddHealthBar(engine::GameObject& root, float offset) {
    auto& spawner = root.AddComponent<SpawnHealthBar>();
    spawner.healthBarTemplate = HealthBarTemplate();
    spawner._offset = offset;
}

engine::GameObject& BuildHealthBarCanvas() {
    engine::GameObject& canvas = content::ui::Canvas("HealthBarCanvas", -1);
    canvas.AddComponent<UICanvasForHealthBar>();
    return canvas;
}

}  // namespace content::skills
