/*
 * Connects temples to the titan roster while enabled. A member joining the village is checked for
 * being a temple in need of a titan, and a finished upgrade is passed on to the titan's own
 * upgrade. Both subscriptions are made on enable and removed on disable by their tokens.
 */
#include "village/Temples.h"

#include "engine/core/Log.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/TitanStorage.h"
#include "foundation/profile/PlayerData.h"
#include "village/Temple.h"
#include "village/TempleTitans.h"
#include "village/Village.h"
#include "village/VillageUpgrades.h"

void Temples::OnEnable() {
    _playerData = PlayerData::Registered();
    if (_playerData) {
        // The village is kept so that disabling unsubscribes from the very one subscribed to here,
        // even if the profile has another by then.
        village_ = _playerData->Village();
        if (village_)
            addedToken_ = village_->OnMemberAdded.Add(*this, [this](const std::shared_ptr<IVillageMember>& member) { TryCreateTitan(member); });
    }
    if (Scriptables::Has<VillageUpgrades>())
        upgradedToken_ = Scriptables::GetScriptable<VillageUpgrades>()->OnMemberUpgraded.Add(
            *this, [this](const std::shared_ptr<UpgradeableBuilding>& member) { TryUpgradeTitan(member); });
}

void Temples::OnDisable() {
    if (village_) village_->OnMemberAdded.Remove(addedToken_);
    village_.reset();
    if (Scriptables::Has<VillageUpgrades>()) Scriptables::GetScriptable<VillageUpgrades>()->OnMemberUpgraded.Remove(upgradedToken_);
    // Cleared so that tokens already removed are not used again.
    addedToken_ = upgradedToken_ = 0;
}

void Temples::TryCreateTitan(const std::shared_ptr<IVillageMember>& member) {
    auto temple = std::dynamic_pointer_cast<Temple>(member);
    // The event reports every kind of member, so the cast filters out all but temples; one that
    // already has a titan is left alone.
    if (!temple || temple->HasTitan() || !village_) return;
    // The lowest stored titan no temple holds; a new one only when every one is held.
    const TempleTitans::Assigned assigned = TempleTitans::AssignTitan(*temple, *village_, TitanStorage::Instance());
    if (!temple->HasTitan()) return;
    // Showing comes after the index is set, because a temple makes its titan model only when it
    // has an index.
    temple->Show();
    if (assigned.created) engine::Debug::Log("[Temples] Titan created");
}
