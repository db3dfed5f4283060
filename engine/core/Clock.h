#pragma once
// The wall clock (UTC now and the local offset), injectable so tests can jump it by hours.
// Frame time lives in Time; this is only the calendar clock.
#include <cstdint>
#include <memory>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Microseconds since 1970-01-01T00:00:00Z.
    virtual std::int64_t UtcNowMicros() const = 0;
    // Offset of local time from UTC, in seconds, at the current moment.
    virtual std::int32_t LocalOffsetSeconds() const = 0;
};

// A clock that only moves when told to.
class FakeWallClock final : public WallClock {
public:
    explicit FakeWallClock(std::int64_t utcMicros = 1'767'225'600'000'000, std::int32_t offsetSeconds = 0)
        : now_(utcMicros), offset_(offsetSeconds) {}
    std::int64_t UtcNowMicros() const override { return now_; }
    std::int32_t LocalOffsetSeconds() const override { return offset_; }
    void Set(std::int64_t utcMicros) { now_ = utcMicros; }
    void AdvanceSeconds(double seconds) { now_ += static_cast<std::int64_t>(seconds * 1e6); }
    void SetOffset(std::int32_t seconds) { offset_ = seconds; }

private:
    std::int64_t now_;
    std::int32_t offset_;
};

class Clock {
public:
    static const WallClock& Wall();
    // nullptr restores the system clock.
    static void SetWall(std::shared_ptr<WallClock> clock);
};

}  // namespace engine
