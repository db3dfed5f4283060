#pragma once
// The pictures of squads as they look in the village: each squad is built on its pedestal far
// from everything else, on a layer only the baker's camera sees, rendered once into a texture
// and kept as a sprite per unit type and level for the scene's life. Without a device that
// draws (headless runs), or when a render fails, a squad's picture is a labelled tile.
#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Template.h"
#include "foundation/army/UnitAndLevel.h"
#include "foundation/assets/Layers.h"
#include "foundation/core/Singleton.h"
#include "village/ui/ISquadPortraits.h"

namespace engine {
class Camera;
class GameObject;
class Light;
}  // namespace engine

class SpriteBaker : public Quenth::Singleton<SpriteBaker>, public ISquadPortraits {
public:
    static constexpr const char* ClassName = "SpriteBaker";
    static constexpr int PortraitWidth = 350;
    static constexpr int PortraitHeight = 512;
    static constexpr int DepthBits = 16;
    static constexpr int RenderLayer = Layers::PortraitsNumber;

    // Kept switched off but while rendering.
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Light> _light;
    engine::Vector3 _renderPosition;
    engine::Vector3 _noPedestalPosition;
    engine::Template _pedestal;
    std::unordered_map<UnitAndLevel, std::shared_ptr<engine::Sprite>> unitsTextures;

    // The cached portrait, made on first request. A squad size without a formation throws
    // std::out_of_range and leaves nothing behind.
    std::shared_ptr<engine::Sprite> GetSquadSprite(const UnitAndLevel& unitAndLevel);
    std::shared_ptr<engine::Sprite> GetSquadSprite(UnitType unitType, int level) override {
        return GetSquadSprite(UnitAndLevel{unitType, level});
    }
    // A new x × y picture of one template object, not cached; none when nothing draws.
    std::shared_ptr<engine::Sprite> GetSprite(const engine::Template& templateObject, int x, int y);
    // Builds, renders and removes the squad; none when nothing draws.
    std::shared_ptr<engine::Texture2D> CreateSquadTexture(const UnitAndLevel& unitAndLevel, int x, int y);
    engine::GameObject& CreateSquad(const UnitAndLevel& unitAndLevel);
    // One render of whatever lies on the render layer; false (and `out` none) when nothing draws.
    bool SetupRender(std::shared_ptr<engine::Texture2D>& out, int x, int y);
    static void SetLayerRecursively(engine::GameObject& object, int layer);

    // How many renders were asked of the device.
    int renders() const { return renders_; }

private:
    static std::shared_ptr<engine::Sprite> WholeSprite(std::shared_ptr<engine::Texture2D> texture);
    static std::shared_ptr<engine::Sprite> Placeholder(const UnitAndLevel& unitAndLevel);

    int renders_ = 0;
};
