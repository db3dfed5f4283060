#pragma once
// The home screen's line "Titan: 50/100" for titan 0, kept current while it changes; the panel
// hides itself while the roster is empty.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "foundation/config/TitanData.h"

class TitanStorage;

class TitanStaminaPanel : public engine::Component {
public:
    // Editor links; without a storage the scene's singleton is used.
    engine::Ref<TitanStorage> _titanStorage;
    engine::Ref<engine::Text> _staminaText;

    // "Titan: {0}/{1}": the stamina rounded to the nearest whole number (halves to even) and the
    // record's maximum as a plain number.
    static std::string StaminaText(float stamina, float maxStamina);

    void Init();
    void UpdateStaminaText();

    void Awake() override;
    void OnDisable() override;

private:
    TitanStorage* Storage();
    void Unsubscribe();

    engine::EventToken staminaToken_ = 0;
    std::shared_ptr<TitanData> watched_;
};
