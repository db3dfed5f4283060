#pragma once
// Gives every temple that joins the player's village a titan, while enabled: a bought temple at
// once (before its construction ends) and one placed back from the store again.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class IVillageMember;
class PlayerData;
class UpgradeableBuilding;
class Village;
class VillageController;

class Temples : public engine::Component {
public:
    // Set in the scene; not used.
    engine::Ref<VillageController> _villageController;

    void TryCreateTitan(const std::shared_ptr<IVillageMember>& member);
    void TryUpgradeTitan(const std::shared_ptr<UpgradeableBuilding>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<Village> village_;
    engine::EventToken addedToken_ = 0;
    engine::EventToken upgradedToken_ = 0;
};
