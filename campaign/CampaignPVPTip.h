#pragma once
// The level lock's tip on a campaign mission: a tap on it goes to the raid's Play button, which
// glows for a moment behind the button.
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "ui/ClickableTip.h"

namespace engine {
class Sprite;
}

class CampaignPVPTip : public ClickableTip {
public:
    class ClickHandler;

    static constexpr float GlowScale = 1.7f;
    static constexpr float PulseSeconds = 0.7f;

    std::shared_ptr<engine::Sprite> _glowSprite;

    void OnClick() override;
};

// The glow: gone 3 s after it appears or at the first touch, shrinking away.
class CampaignPVPTip::ClickHandler : public engine::Component {
public:
    static constexpr float LifeSeconds = 3.0f;
    static constexpr float ShrinkSeconds = 0.7f;

    bool Removing() const { return removing_; }

protected:
    void Update() override;

private:
    void Remove();

    float age_ = 0.0f;
    bool removing_ = false;
};
