/*
 * Derives remaining time, progress and the finish-now price from the stored start moment, the
 * step's duration and the current time. Nothing counts down: the figures change because the clock
 * does, and clearing the start makes the building idle.
 */
#include "village/UpgradeableBuilding.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "village/LocalTimeField.h"
#include "village/ThresholdTable.h"

std::optional<engine::DateTime> UpgradeableBuilding::UpgradeStartTime() const {
    if (!_upgradeStartTime) return std::nullopt;
    return _upgradeStartTime->ToLocalTime();
}

int UpgradeableBuilding::RemainingUpgradeTimeSeconds() const {
    if (!_upgradeStartTime) return 0;
    const engine::DateTime due = _upgradeStartTime->AddSeconds(UpgradeCostTime());
    const double seconds = (due - engine::DateTime::UtcNow()).TotalSeconds();
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    return static_cast<int>(std::clamp(std::trunc(seconds), -2147483648.0, 2147483647.0));
}

float UpgradeableBuilding::CurrentUpgradeValue01() const {
    const int cost = UpgradeCostTime();
    if (cost <= 0) return 1.0f;
    // With a cost of 100 and 25 seconds left, this gives 0.75.
    const float done = 1.0f - static_cast<float>(RemainingUpgradeTimeSeconds()) / static_cast<float>(cost);
    return std::clamp(done, 0.0f, 1.0f);
}

int UpgradeableBuilding::GemsUpgradeCost() const {
    return SecondsToGems(std::min(RemainingUpgradeTimeSeconds(), std::max(UpgradeCostTime(), 0)));
}

void UpgradeableBuilding::SetupUpgradeTime() { _upgradeStartTime = engine::DateTime::UtcNow(); }

int UpgradeableBuilding::SecondsToGems(int seconds) {
    const auto& rows = ThresholdTable::Rows(AccelerationTable, 1, 3);
    if (rows.empty()) throw std::out_of_range(std::string("[UpgradeableBuilding] No usable row in ") + AccelerationTable);
    // With thresholds 60, 300 and 900, 200 seconds take the second row's value and 5000 the last
    // one's.
    float price = rows.back().value;  // the last row's threshold is never compared
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i].threshold >= seconds) {
            price = rows[i].value;
            break;
        }
    }
    // Kept inside the range of int for the cast. Overdue steps pass negative seconds and end at
    // the minimum of 1.
    const float product = std::clamp(price * static_cast<float>(seconds), -2.0e9f, 2.0e9f);
    return std::max(1, static_cast<int>(std::trunc(product)));
}

void UpgradeableBuilding::BsonFields(Utility::BsonFieldList<UpgradeableBuilding>& f) {
    village_detail::AddLocalTime(f, "_upgradeStartTime", &UpgradeableBuilding::_upgradeStartTime);
}
