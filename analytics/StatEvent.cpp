/*
 * Builds the part that analytics records share. This constructor runs before the derived record's
 * own, so the common parameters come first in the map.
 */
#include "analytics/StatEvent.h"

#include "analytics/PlayTimeManager.h"
#include "analytics/ProfileAccess.h"

namespace Analytics::Events {

StatEvent::StatEvent(Events::EventType type) : EventType(type), Parameters(std::make_shared<StatParameters>()) {
    // Profile and play time are each read once, so level and user id, like minutes and place, come
    // from a single reading.
    const ProfileFacts profile = ProfileAccess::Profile();
    const auto playTime = PlayTimeManager::ReadForRecords();
    (*Parameters)["PlayerLevel"] = profile.level;
    (*Parameters)["LastCampaign"] = ProfileAccess::LastCampaignIndex();
    (*Parameters)["PlayTime"] = playTime.minutes;
    (*Parameters)["SpotType"] = playTime.spot;
    Arguments["Type"] = type;
    Arguments["UserID"] = profile.userId;
    Arguments["DateTime"] = engine::DateTime::UtcNow();
    Arguments["Parameters"] = std::shared_ptr<const StatParameters>(Parameters);
}

}  // namespace Analytics::Events
