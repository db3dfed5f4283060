#pragma once
// The bar over a building under construction or upgrading: its progress and the time left,
// counted down once a second of real time; it removes itself when the step is over.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "village/UIPersistentWorldSize.h"

class Building;
class UpgradeableBuilding;

namespace engine {
class Slider;
class Text;
}  // namespace engine

class ProgressBar : public UIPersistentWorldSize {
public:
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> _upgradeTimeText;
    float yOffset = 3.0f;  // world units above the model's origin

    // Throws std::invalid_argument ("Attempt to set info in progress bar") for none.
    void SetInfo(std::shared_ptr<Building> building);
    // The time left with its two largest units.
    void UpdateUpgradeTime(float value, int secondsLeft);
    void OnUpgradeOver(const std::shared_ptr<UpgradeableBuilding>& building);

    const std::shared_ptr<Building>& FollowedBuilding() const { return building_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine Countdown();
    void ShowProgress();
    void Unsubscribe();

    std::shared_ptr<Building> building_;
    engine::EventToken upgradedToken_ = 0;
    engine::EventToken cancelledToken_ = 0;
};
