#include "engine/ui/UIRoles.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"

namespace engine {

const UIRoles& UIRoles::Of(const Component& c) {
    // Keyed by the address of the dynamic type's type_info (a type seen through two addresses
    // just gets two equal entries); entries never change once made.
    static std::unordered_map<const std::type_info*, UIRoles> cache;
    const std::type_info* type = &typeid(c);
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    UIRoles r;
    r.graphic = dynamic_cast<const Graphic*>(&c) != nullptr;
    r.canvasGroup = dynamic_cast<const CanvasGroup*>(&c) != nullptr;
    r.clipper = dynamic_cast<const IClipper*>(&c) != nullptr;
    r.canvas = dynamic_cast<const Canvas*>(&c) != nullptr;
    r.layoutElement = dynamic_cast<const ILayoutElement*>(&c) != nullptr;
    r.layoutSelfController = dynamic_cast<const ILayoutSelfController*>(&c) != nullptr;
    r.layoutGroup = dynamic_cast<const ILayoutGroup*>(&c) != nullptr;
    r.layoutIgnorer = dynamic_cast<const ILayoutIgnorer*>(&c) != nullptr;
    return cache.emplace(type, r).first->second;
}

}  // namespace engine
