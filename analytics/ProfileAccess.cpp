/*
 * Holds two replaceable source functions and calls them anew on each read, without caching. A
 * missing source, or one that throws a std::exception, turns into a default value, so records can
 * be built before the owners register.
 */
#include "analytics/ProfileAccess.h"

#include <exception>

#include "engine/core/Log.h"

namespace Analytics {

namespace {
std::function<std::optional<ProfileFacts>()>& profileSource() {
    static std::function<std::optional<ProfileFacts>()> source;
    return source;
}
std::function<int()>& campaignSource() {
    static std::function<int()> source;
    return source;
}
// Both HasProfile and Profile go through here, so an absent source, an empty answer and a logged
// failure look alike to them.
std::optional<ProfileFacts> ReadProfile() {
    if (!profileSource()) return std::nullopt;
    try {
        return profileSource()();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        return std::nullopt;
    }
}
}  // namespace

void ProfileAccess::SetProfileSource(std::function<std::optional<ProfileFacts>()> source) {
    profileSource() = std::move(source);
}
void ProfileAccess::SetLastCampaignSource(std::function<int()> source) { campaignSource() = std::move(source); }
// Clearing both sources brings back the unregistered state, where reads give the defaults.
void ProfileAccess::Reset() {
    profileSource() = nullptr;
    campaignSource() = nullptr;
}

bool ProfileAccess::HasProfile() { return ReadProfile().has_value(); }

ProfileFacts ProfileAccess::Profile() { return ReadProfile().value_or(ProfileFacts{}); }

int ProfileAccess::LastCampaignIndex() {
    // Calling an empty std::function would throw, so it is tested first.
    if (!campaignSource()) return -1;
    try {
        return campaignSource()();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        return -1;
    }
}

}  // namespace Analytics
