#pragma once
// A random source that hands out chosen draws in order, so a test can say "the next integer
// draw in [-1, 2) is 0" and check that the rules draw what, and in the order, they should.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/Random.h"

namespace atoll_test {

class ScriptedRandom : public engine::RandomSource {
public:
    // Installs itself as the engine's source for the test's life.
    static std::shared_ptr<ScriptedRandom> Install() {
        auto source = std::make_shared<ScriptedRandom>();
        engine::Random::SetSource(source);
        return source;
    }
    ~ScriptedRandom() override = default;

    // The next Random::Range(min, max) gives value (min <= value < max).
    ScriptedRandom& Int(int value, int min, int max) {
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        const std::uint64_t r = static_cast<std::uint64_t>(static_cast<std::int64_t>(value) - min);
        queue_.push_back(static_cast<std::uint32_t>(((r << 32) + span - 1) / span));
        return *this;
    }
    // The next Random::value() gives about v (24 bits of it).
    ScriptedRandom& Unit(float v) {
        const double bits = std::clamp(static_cast<double>(v) * 16777215.0 + 0.5, 0.0, 16777215.0);
        queue_.push_back(static_cast<std::uint32_t>(bits) << 8);
        return *this;
    }
    // The next Random::Range(min, max) for floats gives about v.
    ScriptedRandom& Float(float v, float min, float max) { return Unit((v - min) / (max - min)); }
    // n draws that land on the low end of any range.
    ScriptedRandom& Low(int n) {
        for (int i = 0; i < n; ++i) queue_.push_back(0);
        return *this;
    }

    // After the script, draws come from the engine's generator with this seed.
    ScriptedRandom& Then(std::uint64_t seed) {
        rest_ = std::make_unique<engine::XoshiroSource>(seed);
        return *this;
    }

    std::uint32_t NextUInt() override {
        ++drawn_;
        if (queue_.empty()) {
            if (rest_) return rest_->NextUInt();
            ++overrun_;
            return 0;
        }
        const std::uint32_t next = queue_.front();
        queue_.pop_front();
        return next;
    }

    std::size_t Left() const { return queue_.size(); }
    int Drawn() const { return drawn_; }
    // Draws made after the script ran out with nothing to go on with.
    int Overrun() const { return overrun_; }

private:
    std::deque<std::uint32_t> queue_;
    std::unique_ptr<engine::XoshiroSource> rest_;
    int drawn_ = 0;
    int overrun_ = 0;
};

// Puts the engine's own generator back when the test ends.
struct RandomRestore {
    ~RandomRestore() { engine::Random::SetSource(nullptr); }
};

}  // namespace atoll_test
