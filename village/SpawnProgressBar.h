#pragma once
// One progress bar for every building of the player's village under construction or upgrading,
// made when the step starts and removed with the step; all go when the spawner is switched off.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

class ProgressBar;
class UpgradeableBuilding;

class SpawnProgressBar : public engine::Component {
public:
    engine::Template _progressBarTemplate;  // carries a ProgressBar
    engine::Ref<engine::Transform> _progressBarParent;

    void SpawnedProgressBar(const std::shared_ptr<UpgradeableBuilding>& member);

    // Every bar made, those that removed themselves included (they read absent).
    const std::vector<engine::Ref<ProgressBar>>& ProgressBars() const { return _progressBars; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<ProgressBar>> _progressBars;
    engine::EventToken startToken_ = 0;
};
