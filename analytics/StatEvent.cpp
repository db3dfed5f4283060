#include "analytics/StatEvent.h"

#include "foundation/campaign/Campaign.h"
#include "foundation/profile/PlayerData.h"

namespace Analytics::Events {

StatEvent::StatEvent(EventType type) : eventType(type) {
    // A record built before the profile is registered and initialised carries the profile's
    // defaults: level 0 and no user id. "PlayTime" and "SpotType" join with the play-time tracker.
    const auto profile = PlayerData::Registered();
    (*Parameters)["PlayerLevel"] = static_cast<std::int64_t>(profile && profile->Level().HasValue() ? profile->Level().Value() : 0);
    (*Parameters)["LastCampaign"] = static_cast<std::int64_t>(Campaign::LastCompletedCampaignIndex().Value());
    Arguments["Type"] = StatEnum{static_cast<int>(type), EventTypeName(type)};
    Arguments["UserID"] = profile ? profile->UserID() : std::string();
    Arguments["DateTime"] = engine::DateTime::UtcNow();
    Arguments["Parameters"] = Parameters;
}

}  // namespace Analytics::Events
