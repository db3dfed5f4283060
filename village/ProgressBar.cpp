/*
 * SetInfo ties the bar to one building, subscribes to the end of its upgrade and starts the
 * countdown. The bar can end by the countdown reaching full progress or by an upgraded or
 * cancelled event, and both paths meet in OnUpgradeOver. Meanwhile Update keeps it over the model
 * on the screen.
 */
#include "village/ProgressBar.h"

#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/helpers/StringsExtensions.h"
#include "village/Building.h"
#include "village/VillageUpgrades.h"

void ProgressBar::SetInfo(std::shared_ptr<Building> building) {
    // Throws before anything is stored or subscribed.
    if (!building) throw std::invalid_argument("Attempt to set info in progress bar");
    building_ = std::move(building);
    // Without VillageUpgrades the countdown alone ends the bar.
    if (Scriptables::Has<VillageUpgrades>()) {
        auto upgrades = Scriptables::GetScriptable<VillageUpgrades>();
        const auto over = [this](const std::shared_ptr<UpgradeableBuilding>& member) { OnUpgradeOver(member); };
        upgradedToken_ = upgrades->OnMemberUpgraded.Add(*this, over);
        cancelledToken_ = upgrades->OnMemberUpgradeCancelled.Add(*this, over);
    }
    ShowProgress();
    if (_slider) _slider->SetMaxValue(1.0f);
    StartRoutine(Countdown());
}

// Needs building_, so SetInfo stores it before the first call.
void ProgressBar::ShowProgress() { UpdateUpgradeTime(building_->CurrentUpgradeValue01(), building_->RemainingUpgradeTimeSeconds()); }

void ProgressBar::UpdateUpgradeTime(float value, int secondsLeft) {
    if (_slider) _slider->SetValue(value);
    // The formatter is given milliseconds. Widening before the multiplication matters: a 32-bit
    // int would overflow past 2,147,483 seconds, about 24.9 days.
    if (_upgradeTimeText)
        _upgradeTimeText->SetText(StringsExtensions::FormatTimeShort(static_cast<std::int64_t>(secondsLeft) * 1000, 2));
}

engine::Routine ProgressBar::Countdown() {
    for (;;) {
        // Checked before the wait, so a step that is already over removes the bar without a
        // second's delay.
        if (building_->CurrentUpgradeValue01() >= 1.0f) {
            OnUpgradeOver(building_);
            co_return;
        }
        co_await engine::RealSeconds(1.0f);
        ShowProgress();
    }
}

void ProgressBar::OnUpgradeOver(const std::shared_ptr<UpgradeableBuilding>& building) {
    // The events report any member, so other buildings are ignored. The cast makes both sides
    // pointers to the same base before they are compared.
    if (!building || building.get() != static_cast<UpgradeableBuilding*>(building_.get())) return;
    Unsubscribe();
    engine::Destroy(gameObject());
}

void ProgressBar::Update() {
    // Update can run before SetInfo has given a building.
    if (building_) {
        engine::GameObject* model = building_->Visualization();
        engine::Camera* camera = MainCamera();
        if (model && camera) {
            const engine::Vector3 screen = camera->WorldToScreenPoint(model->transform().position() + engine::Vector3(0.0f, yOffset, 0.0f));
            const engine::Transform* parent = transform().parent();
            // A parent at (100, 50, 7) and a screen point (300, 200, 25) put the bar at (400, 250,
            // 7).
            const engine::Vector3 origin = parent ? parent->position() : engine::Vector3();
            // Its parent's depth: the screen point's depth means nothing to the canvas.
            transform().SetPosition(engine::Vector3(screen.x + origin.x, screen.y + origin.y, origin.z));
        }
    }
    ApplySize();
    // Retried each frame until set, because the model may appear later than the bar.
    if (!WorldTarget() && building_ && building_->Visualization()) SetWorldTarget(&building_->Visualization()->transform());
}

void ProgressBar::OnDisable() { Unsubscribe(); }

// Reached from OnDisable too, so a bar switched off early also drops its handlers.
void ProgressBar::Unsubscribe() {
    if (!Scriptables::Has<VillageUpgrades>()) return;
    auto upgrades = Scriptables::GetScriptable<VillageUpgrades>();
    upgrades->OnMemberUpgraded.Remove(upgradedToken_);
    upgrades->OnMemberUpgradeCancelled.Remove(cancelledToken_);
    upgradedToken_ = cancelledToken_ = 0;
}
