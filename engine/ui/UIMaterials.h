#pragma once
// Materials the UI shares between graphics; the front end picks the shader by name.
#include <memory>

#include "engine/render/Material.h"

namespace engine {

class UIMaterials {
public:
    // Draws in shades of grey ("_Greyscale" = 1): locked items, disabled cards.
    static const std::shared_ptr<Material>& Greyscale();
};

}  // namespace engine
