#pragma once
// What the analytics records read of the player profile and the campaign, which are built
// after this subsystem: their owners register sources here. Until a source is registered the
// records use the defaults (level 0, empty user id, no campaign mission completed).
#include <functional>
#include <optional>
#include <string>

namespace Analytics {

struct ProfileFacts {
    int level = 0;  // 0-based
    std::string userId;
};

class ProfileAccess {
public:
    // The player profile; a source that yields nothing counts as not registered.
    static void SetProfileSource(std::function<std::optional<ProfileFacts>()> source);
    // Index of the last completed campaign mission, -1 for none.
    static void SetLastCampaignSource(std::function<int()> source);
    static void Reset();

    static bool HasProfile();
    // The defaults when no profile is registered, or when its source fails.
    static ProfileFacts Profile();
    static int LastCampaignIndex();
};

}  // namespace Analytics
