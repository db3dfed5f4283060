/*
 * Turns an XP total into an index of a threshold list and announces it on one event shared by all
 * instances.
 */
#include "campaign/XpToLevel.h"

#include <algorithm>

#include "foundation/profile/PlayerData.h"

XpToLevel::~XpToLevel() {
    // The handler captures this, so it must leave a still living profile's event.
    if (!token_) return;
    if (auto profile = profile_.lock()) profile->Xp().OnValueUpdate.Remove(*token_);
}

engine::Event<int>& XpToLevel::OnLevelChanged() {
    static engine::Event<int> changed;
    return changed;
}

void XpToLevel::Init() {
    std::sort(XpToUpgrade.begin(), XpToUpgrade.end());
    auto profile = PlayerData::Registered();
    if (!profile || token_) return;
    profile_ = profile;
    token_ = profile->Xp().OnValueUpdate.Add([this](int xp) { SetLevel(xp); });
}

void XpToLevel::SetLevel(int xp) {
    int level = 0;
    // Needs ascending thresholds: with the defaults, 150 XP gives 2.
    for (std::size_t i = 0; i < XpToUpgrade.size(); ++i)
        if (xp >= XpToUpgrade[i]) level = static_cast<int>(i);
    _level = level;
    OnLevelChanged().Invoke(level);
}
