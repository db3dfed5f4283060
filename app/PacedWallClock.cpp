#include "app/PacedWallClock.h"

#include <cmath>
#include <ctime>

namespace app {

std::int64_t PacedWallClock::UtcNowMicros() const {
    return bootMicros_ + static_cast<std::int64_t>(std::llround(elapsedSeconds_ * 1e6));
}

std::int32_t PacedWallClock::LocalOffsetSeconds() const {
    // The offset in force at the paced moment, so a run across a daylight-saving change sees it.
    const std::time_t at = static_cast<std::time_t>(UtcNowMicros() / 1'000'000);
    std::tm local{};
    localtime_r(&at, &local);
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

}  // namespace app
