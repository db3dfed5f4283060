/*
 * Computes the remaining time's seconds field: 125 seconds left gives 5, not 125.
 */
#include "foundation/core/TimeProcess.h"

namespace Quenth {

float TimeProcess::TimeUntilCompletion() const {
    engine::TimeSpan left = start.AddSeconds(duration) - engine::DateTime::Now();
    return static_cast<float>(left.Seconds());
}

}  // namespace Quenth
