#pragma once
// The temple panel's line with the stamina of the selected temple's titan.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class TitanStorage;

namespace engine {
class Text;
}

class TempleMenu : public engine::Component {
public:
    engine::Ref<engine::Text> staminaText;
    engine::Ref<TitanStorage> _titanStorage;

    static constexpr const char* NoTitan = "No titan";

    // "Stamina: {0}/{1}", or "No titan" when the temple's index names no stored titan.
    void Fill();

protected:
    void OnEnable() override { Fill(); }
};
