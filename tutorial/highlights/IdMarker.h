#pragma once
// Puts its element into the tutorial's registry while enabled, under the id its filler gives,
// evaluated on every read so that an id its owner formats later is found from then on.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/tutorial/AbstractIdFiller.h"

namespace engine {
class RectTransform;
}

namespace UI::Highlights {

class IdMarker : public engine::Component {
public:
    // Editor-set; the filler on the same object when left empty.
    engine::Ref<AbstractIdFiller> _idFiller;

    std::optional<std::string> Id() const;
    // The element's rect, or none for a scene object.
    engine::RectTransform* Rect() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace UI::Highlights
