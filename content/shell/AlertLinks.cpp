#include "content/shell/AlertLinks.h"

#include "foundation/assets/Scriptables.h"
#include "village/VillageUpgrades.h"

namespace content::shell {

void AlertLinks::OnEnable() {
    if (!Scriptables::Has<VillageUpgrades>()) return;
    upgrades_ = Scriptables::GetScriptable<VillageUpgrades>();
    upgradedToken_ = upgrades_->OnMemberUpgraded.Add(*this, [this](const std::shared_ptr<UpgradeableBuilding>&) { memberUpgraded_.Invoke(); });
}

void AlertLinks::OnDisable() {
    if (upgrades_ && upgradedToken_) upgrades_->OnMemberUpgraded.Remove(*upgradedToken_);
    upgradedToken_.reset();
    upgrades_.reset();
}

}  // namespace content::shell
