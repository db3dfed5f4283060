#pragma once
// A second level track kept beside the profile's: thresholds set with the asset, followed as
// the player's XP changes. Nothing in the game reads it; the profile's level is the one shown.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/assets/IInitable.h"

class XpToLevel : public DataAsset, public IInitable {
public:
    std::vector<int> XpToUpgrade{0, 10, 100, 1000, 10000, 11000};

    XpToLevel() = default;
    explicit XpToLevel(std::vector<int> thresholds) : XpToUpgrade(std::move(thresholds)) {}
    ~XpToLevel() override;

    // Sorts the thresholds and follows the profile's XP; no level is computed until it changes.
    void Init() override;
    // The last threshold reached (0 when none); raised also when the level stays.
    void SetLevel(int xp);
    int Level() const { return _level; }

    static engine::Event<int>& OnLevelChanged();

private:
    int _level = 0;
    std::optional<engine::EventToken> token_;
    std::weak_ptr<class PlayerData> profile_;
};
