/*
 * Turns squads and template objects into sprites with a camera and light that are switched on only
 * for the render. For a squad not yet cached, CreateSquadTexture builds it, puts it on the render
 * layer, calls SetupRender and destroys it; the texture, or a placeholder tile, then becomes the
 * cached sprite. GetSprite renders a template copy in the same way but caches nothing. Each model
 * must be destroyed before the next render, because the camera draws whatever is on that layer.
 */
#include "army/SpriteBaker.h"

#include <string>

#include "army/SquadModels.h"
#include "engine/platform/Graphics.h"
#include "engine/platform/PlaceholderArt.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/RarityToColor.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/config/UnitTypeExtensions.h"

std::shared_ptr<engine::Sprite> SpriteBaker::GetSquadSprite(const UnitAndLevel& unitAndLevel) {
    if (auto found = unitsTextures.find(unitAndLevel); found != unitsTextures.end()) return found->second;
    auto texture = CreateSquadTexture(unitAndLevel, PortraitWidth, PortraitHeight);
    auto sprite = texture ? WholeSprite(std::move(texture)) : Placeholder(unitAndLevel);
    // A placeholder is cached as well, so a failed render is not tried again for this squad while
    // the entry stays.
    unitsTextures.emplace(unitAndLevel, sprite);
    return sprite;
}

std::shared_ptr<engine::Sprite> SpriteBaker::GetSprite(const engine::Template& templateObject, int x, int y) {
    engine::GameObject& copy = engine::Instantiate(templateObject, _noPedestalPosition, engine::Quaternion::identity());
    SetLayerRecursively(copy, RenderLayer);
    std::shared_ptr<engine::Texture2D> texture;
    SetupRender(texture, x, y);
    engine::DestroyImmediate(copy);
    return texture ? WholeSprite(std::move(texture)) : nullptr;
}

std::shared_ptr<engine::Texture2D> SpriteBaker::CreateSquadTexture(const UnitAndLevel& unitAndLevel, int x, int y) {
    engine::GameObject& squad = CreateSquad(unitAndLevel);
    SetLayerRecursively(squad, RenderLayer);
    std::shared_ptr<engine::Texture2D> texture;
    SetupRender(texture, x, y);
    engine::DestroyImmediate(squad);
    return texture;
}

engine::GameObject& SpriteBaker::CreateSquad(const UnitAndLevel& unitAndLevel) {
    const bool titan = UnitTypeExtensions::IsTitan(unitAndLevel.unitType);
    // Only the position depends on the titan check; the pedestal template is passed to Build
    // either way.
    return SquadModels::Build(unitAndLevel, _pedestal, titan ? _noPedestalPosition : _renderPosition);
}

bool SpriteBaker::SetupRender(std::shared_ptr<engine::Texture2D>& out, int x, int y) {
    // Cleared first, so a false result leaves no old texture in the caller's pointer.
    out.reset();
    engine::Camera* camera = _camera.Get();
    // Sizes below 1 are refused before the device is touched, which also keeps the aspect division
    // below from dividing by zero.
    if (!camera || x < 1 || y < 1) return false;
    engine::Light* light = _light.Get();
    if (light) light->SetEnabled(true);
    camera->SetEnabled(true);
    // Must follow the picture's own proportions or the image is stretched; a 350 by 512 portrait
    // gives about 0.68.
    camera->SetAspect(static_cast<float>(x) / static_cast<float>(y));
    // The mask has one bit per layer, so a single shifted bit limits the camera to one layer;
    // layer 5, for instance, would be 32.
    camera->cullingMask = 1 << RenderLayer;

    auto target = std::make_shared<engine::RenderTexture>();
    target->width = x;
    target->height = y;
    target->depth = DepthBits;
    target->name = "Portrait";
    camera->targetTexture = target;
    // Counted before the outcome is known, so failed renders are included, but calls refused above
    // are not.
    ++renders_;
    auto texture = std::make_shared<engine::Texture2D>(x, y, "Portrait");
    // Pixels are read only if the camera rendered; both steps must succeed for the texture to be
    // handed out.
    const bool drawn = engine::Graphics::RenderCamera(*camera) && engine::Graphics::ReadPixels(*target, *texture);

    // Reached whether or not the drawing succeeded, so the camera lets go of the target and both
    // it and the light are switched off again.
    camera->targetTexture.reset();
    camera->SetEnabled(false);
    if (light) light->SetEnabled(false);
    if (drawn) out = std::move(texture);
    return drawn;
}

void SpriteBaker::SetLayerRecursively(engine::GameObject& object, int layer) { SquadModels::SetLayerRecursively(object, layer); }

std::shared_ptr<engine::Sprite> SpriteBaker::WholeSprite(std::shared_ptr<engine::Texture2D> texture) {
    // The size is read before the next line moves the texture away. The sprite covers all of it,
    // with its pivot in the centre.
    const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height));
    return engine::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f});
}

std::shared_ptr<engine::Sprite> SpriteBaker::Placeholder(const UnitAndLevel& unitAndLevel) {
    const std::string unit(EnumName(unitAndLevel.unitType));
    const std::string shown = std::to_string(unitAndLevel.level + 1);
    // This grey stays unless both the colour list and the unit's config are found.
    engine::Color colour{0.6f, 0.6f, 0.6f, 1.0f};
    const auto config = Configs::Instance().GetUnitOrTitan(unitAndLevel.unitType, unitAndLevel.level);
    if (const auto colours = Scriptables::GetScriptable<RarityToColor>(); colours && config)
        colour = colours->GetColorForRarity(config->GetRarity());
    // The label is the first three letters of the name and the level counted from 1, so a unit
    // named Pirate at level 0 shows "Pir 1". A shorter name is used whole.
    return engine::PlaceholderArt::Tile("Portrait" + unit + "." + shown, colour, unit.substr(0, 3) + " " + shown);
}
