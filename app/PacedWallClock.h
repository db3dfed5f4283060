#pragma once
// The calendar of a headless run: the system's time at boot plus the frame steps run since,
// so real-time rules (timers, conversion, stamina) run out as they would on a phone held for
// that long, however fast the frames are stepped. The local offset is the system's at that moment.
#include <cstdint>

#include "engine/core/Clock.h"

namespace app {

class PacedWallClock final : public engine::WallClock {
public:
    explicit PacedWallClock(std::int64_t bootUtcMicros) : bootMicros_(bootUtcMicros) {}

    std::int64_t UtcNowMicros() const override;
    std::int32_t LocalOffsetSeconds() const override;

    // One frame step of `seconds` has been run.
    void Advance(double seconds) { elapsedSeconds_ += seconds; }

private:
    std::int64_t bootMicros_;
    double elapsedSeconds_ = 0;  // summed in double: a day of 1/60 s steps stays within a microsecond
};

}  // namespace app
