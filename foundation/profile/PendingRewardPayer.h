#pragma once
// Boot object: pays a battle reward that an earlier run left unpaid, once the profile and every
// data asset that listens to it are ready.
#include "engine/scene/Component.h"

class PendingRewardPayer : public engine::Component {
protected:
    void Start() override;
};
