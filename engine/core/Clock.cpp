/*
 * Supplies the calendar clock through one shared, replaceable pointer that starts out as the
 * system clock.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

class SystemWallClock final : public WallClock {
public:
    std::int64_t UtcNowMicros() const override {
        using namespace std::chrono;
        return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    }
    std::int32_t LocalOffsetSeconds() const override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        // Fills the caller's own struct, unlike localtime, and its tm_gmtoff includes daylight
        // saving when that is in force.
        localtime_r(&now, &local);
        return static_cast<std::int32_t>(local.tm_gmtoff);
    }
};

// Built on first use, so code running during static initialisation can already ask for the time.
std::shared_ptr<WallClock>& Current() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}

}  // namespace

// The reference does not keep the clock alive: after SetWall, one held from before may dangle.
const WallClock& Clock::Wall() { return *Current(); }

void Clock::SetWall(std::shared_ptr<WallClock> clock) {
    Current() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

}  // namespace engine
