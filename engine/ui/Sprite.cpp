/*
 * Provides one greyscale material, built on the first call and shared by later ones.
 */
#include "engine/ui/Sprite.h"

namespace engine {

const std::shared_ptr<const Material>& Material::Greyscale() {
    static const std::shared_ptr<const Material> grey = std::make_shared<const Material>(Material{"UI/Greyscale", true});
    return grey;
}

}  // namespace engine
