#pragma once
// One card of the level progress track: the player level it stands for and what that level
// brings. For now it shows the level number; the rewards and unlocks come with the army screens.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "ui/IProgressCard.h"

namespace engine {
class Text;
}

class ProgressCard : public engine::Component, public IProgressCard {
public:
    engine::Ref<engine::Text> _level;
    int _levelValue = 0;
    // Filled by the track with the card's level index.
    engine::Ref<UI::Highlights::RuleIdFiller> IdFiller;

    int Level() const override { return _levelValue; }
    void SetLevel(int level) override;
    // Shows the level as the player reads it (index + 1).
    void UpdateCardsInfo() override;
    UI::Highlights::RuleIdFiller* CardIdFiller() const override { return IdFiller.Get(); }

protected:
    void OnEnable() override { UpdateCardsInfo(); }
};
