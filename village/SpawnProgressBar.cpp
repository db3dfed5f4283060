/*
 * Makes progress bars for buildings whose upgrade step is running. While enabled it takes them
 * from two sources, the upgrades already running and the event for those that start or resume
 * later, and both go through the same method. Disabling drops the subscription and destroys the
 * bars that still exist, so the next enable starts from an empty list.
 */
#include "village/SpawnProgressBar.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/Scriptables.h"
#include "village/Building.h"
#include "village/ProgressBar.h"
#include "village/VillageUpgrades.h"

void SpawnProgressBar::OnEnable() {
    _progressBars.clear();
    if (!Scriptables::Has<VillageUpgrades>()) return;
    auto upgrades = Scriptables::GetScriptable<VillageUpgrades>();
    startToken_ = upgrades->OnMemberUpgradeStartOrResume.Add(
        *this, [this](const std::shared_ptr<UpgradeableBuilding>& member) { SpawnedProgressBar(member); });
    // The event reports only later starts, so steps that were already running when this was
    // enabled need this pass to get their bars.
    for (const auto& member : upgrades->NowUpgrading()) SpawnedProgressBar(member);
}

void SpawnProgressBar::OnDisable() {
    // The catalogue is asked for again because it may be absent by now, and then there is nothing
    // to remove the token from.
    if (Scriptables::Has<VillageUpgrades>()) Scriptables::GetScriptable<VillageUpgrades>()->OnMemberUpgradeStartOrResume.Remove(startToken_);
    startToken_ = 0;
    // At the end of the frame rather than at once: the bars may sit under the object that is
    // being switched off, whose children the engine is walking right now.
    for (auto& bar : _progressBars)
        if (bar) engine::Destroy(bar->gameObject());
    _progressBars.clear();
}

void SpawnProgressBar::SpawnedProgressBar(const std::shared_ptr<UpgradeableBuilding>& member) {
    if (!_progressBarTemplate) return;
    engine::GameObject& made =
        engine::Instantiate(_progressBarTemplate, engine::Vector3(), engine::Quaternion::identity(), _progressBarParent.Get());
    auto* bar = made.GetComponent<ProgressBar>();
    if (!bar) {
        engine::Debug::LogError("[SpawnProgressBar] the bar template has no ProgressBar");
        return;
    }
    // The bar is listed before it is filled in, so disabling can find it. The list holds
    // references that read absent once a bar has destroyed itself.
    _progressBars.emplace_back(*bar);
    bar->SetInfo(std::dynamic_pointer_cast<Building>(member));
}
