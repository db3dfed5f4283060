#pragma once
// Generated stand-ins for art that does not ship: a rounded tile in a flat colour with a short
// label, made once per name and shared. Every screen stays readable without image files.
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class PlaceholderArt : public EngineSystem {
public:
    static constexpr int kTileSize = 96;

    // The tile of `name`, made on first request; later requests give the same sprite.
    static std::shared_ptr<Sprite> Tile(const std::string& name, const Color& color, const std::string& label);
    // The pixels of a tile (row 0 at the bottom), for callers that keep their own cache.
    static std::shared_ptr<Texture2D> MakeTexture(const std::string& name, const Color& color, const std::string& label,
                                                  int size = kTileSize);

private:
    std::map<std::string, std::shared_ptr<Sprite>> tiles_;
};

}  // namespace engine
