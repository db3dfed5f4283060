/*
 * Interpolates one value of any supported type and writes it through a setter. TweenTraits
 * supplies the arithmetic per type, and ValueTweener keeps the start and end and applies that
 * arithmetic at each step. The start is read in Startup, unless SetFrom has already fixed both
 * ends.
 */
#pragma once
// The tween of one value through a getter and a setter, for every type TweenTraits knows.
#include <cmath>
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

// How a value type interpolates (unclamped: Back and Elastic overshoot), offsets (relative
// tweens, incremental loops) and snaps to whole numbers.
template <class T>
struct TweenTraits {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    // The start of incremental loop k.
    static T Advance(const T& start, const T& end, int k) { return start + (end - start) * static_cast<float>(k); }
    // Rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3. Colours pass unchanged,
    // because rounding a channel such as 0.4 would turn a fade into a jump.
    static T Snap(const T& v) {
        if constexpr (std::is_same_v<T, float>) {
            return std::round(v);
        } else if constexpr (std::is_same_v<T, Color>) {
            return v;
        } else {
            T r = v;
            for (int i = 0; i < T::kComponents; ++i) r[i] = std::round(r[i]);
            return r;
        }
    }
};

template <>
struct TweenTraits<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }
    // The offset turns in the start's own frame.
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return (a * b).normalized(); }
    // `step` is the turn from start to end in the start's own frame, so start * step gives end.
    // With a start of 0 and an end of 90 degrees about one axis, k = 2 gives 180. Normalizing at
    // the end removes the rounding drift of the repeated products.
    static Quaternion Advance(const Quaternion& start, const Quaternion& end, int k) {
        const Quaternion step = Quaternion::Inverse(start) * end;
        Quaternion r = start;
        for (int i = 0; i < k; ++i) r = r * step;
        return r.normalized();
    }
    static Quaternion Snap(const Quaternion& q) { return q; }
};

namespace detail {

template <class T>
class ValueTweener final : public Tweener {
public:
    using Traits = TweenTraits<T>;
    ValueTweener(std::function<T()> getter, std::function<void(const T&)> setter, T end, float seconds,
                 bool snapping = false)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), snapping_(snapping) {
        duration = seconds < 0.0f ? 0.0f : seconds;
    }

    // Turns the given end into the start and the current value into the end. With a current value
    // of 5 and an end of 2, it runs from 2 to 5, or from 7 to 5 when relative. The getter must be
    // read before Set overwrites the property, which happens at once.
    void SetFrom(bool fromRelative) override {
        const T current = getter_();
        start_ = fromRelative ? Traits::Add(current, end_) : end_;
        end_ = current;
        fromSet_ = true;
        Set(start_);
    }

protected:
    void Startup() override {
        // Reading again would take the value SetFrom wrote as the start, and a relative tween
        // would have its offset added twice.
        if (fromSet_) return;
        start_ = getter_();
        if (relative) end_ = Traits::Add(start_, end_);
    }
    // Incremental loops shift both ends by whole spans. From 0 to 10, loop 2 runs from 20 to 30,
    // so an eased value of 0.5 writes 25.
    void Apply(float eased, int loopIndex) override {
        if (loopIndex > 0) {
            const T s = Traits::Advance(start_, end_, loopIndex);
            Set(Traits::Lerp(s, Traits::Advance(start_, end_, loopIndex + 1), eased));
        } else {
            Set(Traits::Lerp(start_, end_, eased));
        }
    }

private:
    // Only the written value is rounded; start_ and end_ stay exact, so rounding errors do not
    // build up.
    void Set(const T& v) { setter_(snapping_ ? Traits::Snap(v) : v); }

    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T start_{};
    T end_{};
    bool snapping_ = false;
    bool fromSet_ = false;
};

}  // namespace detail
}  // namespace engine::tween
