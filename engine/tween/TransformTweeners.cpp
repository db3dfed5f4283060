/*
 * Turns eased progress into a Vector3 and hands it to a setter. When the delay is over, Startup
 * reads the start value through the getter and Prepare builds what the shape needs from it; after
 * that each Apply asks ValueAt for the value. ValueAt works from the stored start and never from
 * the last value shown, so the timeline can jump forwards or backwards to any point. Startup must
 * run before the first Apply.
 */
#include "engine/tween/TransformTweeners.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine::tween::detail {

ShapedTweener::ShapedTweener(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                             float seconds, bool snapping)
    : getter_(std::move(getter)), setter_(std::move(setter)), snapping_(snapping) {
    duration = std::max(0.0f, seconds);
}

void ShapedTweener::SetFrom(bool) { Debug::LogWarning("[Tween] From() does not apply to punch, shake, jump or path tweens"); }

// start_ must be read before Prepare, because jumps and paths build on it there.
void ShapedTweener::Startup() {
    start_ = getter_();
    Prepare();
}

void ShapedTweener::Apply(float eased, int) {
    Vector3 v = ValueAt(eased);
    // Rounds the finished value, not the offset, so a start of 0.4 also snaps to 0 when the tween
    // settles there.
    if (snapping_) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    setter_(v);
}

PunchTweener::PunchTweener(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                           Vector3 punch, float seconds, int vibrato, float elasticity, bool snapping)
    : ShapedTweener(std::move(getter), std::move(setter), seconds, snapping),
      punch_(punch),
      // Half-swings: out, back past the start, out again... `vibrato` per second, at least one.
      cycles_(std::max(1.0f, static_cast<float>(vibrato) * seconds)),
      elasticity_(Mathf::Clamp01(elasticity)) {
    // ValueAt brings its own decay over time; the default ease would bend the swing timing on top
    // of it.
    ease = Ease::Linear;
}

// The sine makes the half-swings and (1 - e) shrinks them. With 5 cycles and elasticity 0.5, e =
// 0.1 gives 0.9 of the punch and e = 0.3 gives -0.35. The shrink factor is 0 at e = 1, so a
// fractional cycle count still ends at the start.
Vector3 PunchTweener::ValueAt(float e) const {
    float wave = std::sin(e * cycles_ * Mathf::PI);
    if (wave < 0.0f) wave *= elasticity_;
    return start_ + punch_ * (wave * (1.0f - e));
}

ShakeTweener::ShakeTweener(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                           Vector3 strength, float seconds, int vibrato, float randomness, bool fadeOut, bool snapping)
    : ShapedTweener(std::move(getter), std::move(setter), seconds, snapping),
      strength_(strength),
      vibrato_(vibrato),
      randomness_(Mathf::Clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut) {
    ease = Ease::Linear;
}

// Builds n + 1 offsets for n straight segments, with zero at both ends: vibrato 10 over 1 second
// gives 11 offsets. They are drawn once per tween, so loops and restarts replay the same shake.
void ShakeTweener::Prepare() {
    const int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato_) * duration)));
    offsets_.assign(1, Vector3::zero());
    // Each swing heads roughly opposite to the last one, so the shake stays around the start.
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i < n; ++i) {
        angle += 180.0f + Random::Range(-randomness_, randomness_);
        // With n = 10 the first swing has full strength and the last (i = 9) has 0.2.
        const float fade = fadeOut_ ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(n) : 1.0f;
        const float rad = angle * Mathf::Deg2Rad;
        // The angle steers x and y only; z is drawn afresh for each swing and need not alternate.
        const Vector3 dir{std::cos(rad), std::sin(rad), Random::Range(-1.0f, 1.0f)};
        offsets_.push_back(Vector3::Scale(dir, strength_) * fade);
    }
    offsets_.push_back(Vector3::zero());
}

Vector3 ShakeTweener::ValueAt(float e) const {
    if (offsets_.size() < 2) return start_;
    const float segments = static_cast<float>(offsets_.size() - 1);
    const float x = Mathf::Clamp01(e) * segments;
    // The cap keeps e = 1 in the last segment: with 10 segments x is 10, i is 9 and u is 1, which
    // lands on the closing zero.
    const std::size_t i = std::min(offsets_.size() - 2, static_cast<std::size_t>(x));
    const float u = x - static_cast<float>(i);
    return start_ + offsets_[i] + (offsets_[i + 1] - offsets_[i]) * u;
}

JumpTweener::JumpTweener(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 end,
                         float height, int jumps, float seconds, bool snapping)
    : ShapedTweener(std::move(getter), std::move(setter), seconds, snapping),
      end_(end),
      height_(height),
      jumps_(std::max(1, jumps)) {}

void JumpTweener::Prepare() {
    // Turns the offset into an absolute end. This may happen only once, or the start would be
    // added again.
    if (relative) end_ = start_ + end_;
}

// Each hop is a parabola, 0 at take-off and landing and 1 halfway. With 2 jumps, e = 0.25 is the
// top of the first hop. Only the hop clamps e, so an overshooting ease can still carry the travel
// past the end.
Vector3 JumpTweener::ValueAt(float e) const {
    const float hops = Mathf::Clamp01(e) * static_cast<float>(jumps_);
    const float f = hops >= static_cast<float>(jumps_) ? 1.0f : hops - std::floor(hops);
    const float lift = 4.0f * f * (1.0f - f);
    return start_ + (end_ - start_) * e + Vector3::up() * (height_ * lift);
}

PathTweener::PathTweener(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                         std::vector<Vector3> waypoints, float seconds, PathType type, int resolution)
    : ShapedTweener(std::move(getter), std::move(setter), seconds, false),
      waypoints_(std::move(waypoints)),
      type_(type),
      resolution_(std::max(1, resolution)) {}

// Needs s + 1 to be a valid point. The curve passes exactly through p1 at u = 0 and p2 at u = 1,
// so neighbouring segments meet.
Vector3 PathTweener::PointOnSegment(std::size_t s, float u) const {
    const Vector3& p1 = points_[s];
    const Vector3& p2 = points_[s + 1];
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * u;
    // The ends repeat themselves as the outer control points.
    const Vector3& p0 = s == 0 ? p1 : points_[s - 1];
    const Vector3& p3 = s + 2 < points_.size() ? points_[s + 2] : p2;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

// Relative waypoints are offsets from the start, not from each other. The length table gets
// resolution_ entries per segment after the leading 0, and ValueAt relies on that layout to turn a
// sample number back into a segment.
void PathTweener::Prepare() {
    points_.clear();
    points_.push_back(start_);
    for (const Vector3& w : waypoints_) points_.push_back(relative ? start_ + w : w);
    sampleLength_.assign(1, 0.0f);
    if (points_.size() < 2) return;
    Vector3 prev = points_[0];
    for (std::size_t s = 0; s + 1 < points_.size(); ++s) {
        for (int k = 1; k <= resolution_; ++k) {
            const Vector3 p = PointOnSegment(s, static_cast<float>(k) / static_cast<float>(resolution_));
            sampleLength_.push_back(sampleLength_.back() + Vector3::Distance(prev, p));
            prev = p;
        }
    }
}

// Finds the sample where the wanted length falls, then the point there, which evens out the speed.
// With lengths 0, 1, 3 and resolution 1, e = 0.5 wants 1.5, so x = 1.25: a quarter into the second
// segment.
Vector3 PathTweener::ValueAt(float e) const {
    if (points_.size() < 2) return start_;
    const float total = sampleLength_.back();
    const std::size_t samples = sampleLength_.size() - 1;
    float x;  // position in samples along the path
    // All samples coincide, so there is no length to search by.
    if (total <= 0.0f) {
        x = Mathf::Clamp01(e) * static_cast<float>(samples);
    } else {
        const float want = Mathf::Clamp01(e) * total;
        auto it = std::upper_bound(sampleLength_.begin(), sampleLength_.end(), want);
        // At e = 1 no entry is greater than the wanted length, and j falls back to the last
        // sample.
        const std::size_t j = std::min<std::size_t>(samples, static_cast<std::size_t>(it - sampleLength_.begin()));
        const std::size_t i = j == 0 ? 0 : j - 1;
        const float span = sampleLength_[j] - sampleLength_[i];
        x = static_cast<float>(i) + (span > 0.0f ? (want - sampleLength_[i]) / span : 0.0f);
    }
    const float perSegment = static_cast<float>(resolution_);
    const std::size_t segment = std::min(points_.size() - 2, static_cast<std::size_t>(x / perSegment));
    return PointOnSegment(segment, Mathf::Clamp01(x / perSegment - static_cast<float>(segment)));
}

}  // namespace engine::tween::detail
