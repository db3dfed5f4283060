#pragma once
// Back home from a late campaign mission (the eighth or later), the campaign screen opens
// again at once.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class CampaignScreenShower : public engine::Component {
public:
    static constexpr int ReopenAfterPosition = 6;

    engine::Ref<engine::GameObject> _campaignScreen;

protected:
    void Start() override;
};
