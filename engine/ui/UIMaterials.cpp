/*
 * Builds the grey material on the first call and returns that same instance from then on.
 */
#include "engine/ui/UIMaterials.h"

namespace engine {

const std::shared_ptr<Material>& UIMaterials::Greyscale() {
    static const std::shared_ptr<Material> grey = [] {
        auto m = std::make_shared<Material>("UI/Greyscale");
        m->SetFloat("_Greyscale", 1.0f);
        return m;
    }();
    return grey;
}

}  // namespace engine
