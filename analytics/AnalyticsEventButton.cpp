/*
 * Turns a button press into a parameterless record and passes it to the hub.
 */
#include "analytics/AnalyticsEventButton.h"

#include "analytics/Analytic.h"
#include "analytics/NonParametricEvent.h"

namespace Analytics {

void AnalyticsEventButton::FireEvent() { Analytic::FireEvent(Events::NonParametricEvent(_eventName, _eventType)); }

}  // namespace Analytics
