/*
 * Implements vector arithmetic by having each base cast itself to the derived type V and loop over
 * V's operator[]. VectorCommon works for int and float alike and sends its component-wise
 * operators through Zip; VectorOps sits on top and adds what needs fractions, such as directions,
 * angles and smoothing. V in turn calls BadIndex from its operator[] when an index is out of
 * range. Nothing is stored here, and SmoothDamp keeps its state in a velocity owned by the caller.
 */
#pragma once
// Shared operations of the vector types, written once over their components. V is the vector
// type itself (it provides operator[] and a default constructor), T its scalar, N its size.
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "engine/math/Mathf.h"

namespace engine::detail {

template <class V, class T, int N>
struct VectorCommon {
    static constexpr int kComponents = N;

    static constexpr V Filled(T value) {
        V r;
        for (int i = 0; i < N; ++i) r[i] = value;
        return r;
    }
    static constexpr V zero() { return Filled(T(0)); }
    static constexpr V one() { return Filled(T(1)); }

    // The sum is built in T, so for int vectors it must fit an int: a lone component of 46340 can
    // be squared, 46341 cannot. sqrMagnitude and magnitude inherit that limit.
    static constexpr T Dot(const V& a, const V& b) {
        T s = 0;
        for (int i = 0; i < N; ++i) s += a[i] * b[i];
        return s;
    }
    static constexpr V Scale(const V& a, const V& b) { return Zip(a, b, [](T p, T q) { return p * q; }); }
    static constexpr V Min(const V& a, const V& b) { return Zip(a, b, [](T p, T q) { return p < q ? p : q; }); }
    static constexpr V Max(const V& a, const V& b) { return Zip(a, b, [](T p, T q) { return p > q ? p : q; }); }
    static float Distance(const V& a, const V& b) { return (a - b).magnitude(); }

    constexpr T sqrMagnitude() const { return Dot(self(), self()); }
    float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
    // Multiplies this vector component-wise by scale.
    constexpr void Scale(const V& scale) { self() = Scale(self(), scale); }

    friend constexpr V operator+(const V& a, const V& b) { return Zip(a, b, [](T p, T q) { return p + q; }); }
    friend constexpr V operator-(const V& a, const V& b) { return Zip(a, b, [](T p, T q) { return p - q; }); }
    friend constexpr V operator-(const V& a) { return Zip(a, a, [](T p, T) { return -p; }); }
    // The scalar is converted to T before use, so an int vector times 1.5f is multiplied by 1.
    // Convert to the float vector first when a fraction matters.
    friend constexpr V operator*(const V& a, T d) { return Zip(a, a, [d](T p, T) { return p * d; }); }
    friend constexpr V operator*(T d, const V& a) { return a * d; }
    // Int components truncate towards zero, so (-3, 3) / 2 is (-1, 1), and d must not be 0 for
    // them.
    friend constexpr V operator/(const V& a, T d) { return Zip(a, a, [d](T p, T) { return p / d; }); }
    friend constexpr V& operator+=(V& a, const V& b) { return a = a + b; }
    friend constexpr V& operator-=(V& a, const V& b) { return a = a - b; }
    friend constexpr V& operator*=(V& a, T d) { return a = a * d; }
    friend constexpr V& operator/=(V& a, T d) { return a = a / d; }

    // Integer vectors compare exactly; float vectors are equal when their squared distance is
    // below 1e-10 (about 1e-5 apart), which absorbs rounding from a chain of operations.
    friend constexpr bool operator==(const V& a, const V& b) {
        if constexpr (std::is_floating_point_v<T>) {
            // Closeness does not chain: 0 equals 0.9e-5 and that equals 1.8e-5, yet 0 and 1.8e-5
            // differ, since 3.24e-10 is over the limit. A NaN component makes the result false.
            return (a - b).sqrMagnitude() < 1e-10f;
        } else {
            for (int i = 0; i < N; ++i) if (a[i] != b[i]) return false;
            return true;
        }
    }

    std::string ToString() const {
        std::string s = "(";
        for (int i = 0; i < N; ++i) {
            if (i > 0) s += ", ";
            if constexpr (std::is_floating_point_v<T>) s += fmt::format("{:.2f}", self()[i]);
            else s += std::to_string(self()[i]);
        }
        return s + ")";
    }
    friend std::ostream& operator<<(std::ostream& os, const V& v) { return os << v.ToString(); }

protected:
    // Not constexpr, so a bad index inside a constant expression fails to compile, while at run
    // time it throws.
    [[noreturn]] static void BadIndex(int i) {
        throw std::out_of_range("vector component index " + std::to_string(i));
    }

private:
    // Unary and scalar operators pass the same vector twice and ignore the second argument, so one
    // loop serves them all.
    template <class F>
    static constexpr V Zip(const V& a, const V& b, F f) {
        V r;
        for (int i = 0; i < N; ++i) r[i] = f(a[i], b[i]);
        return r;
    }
    // Valid only while V derives from VectorCommon<V, ...>; naming another type as V would make
    // the cast undefined.
    constexpr V& self() { return static_cast<V&>(*this); }
    constexpr const V& self() const { return static_cast<const V&>(*this); }
};

// Operations that only make sense with float components.
template <class V, int N>
struct VectorOps : VectorCommon<V, float, N> {
    using Base = VectorCommon<V, float, N>;
    using Base::Dot;
    using Base::Scale;

    // Rounding in b - a can leave the result slightly off b at t = 1.
    static constexpr V LerpUnclamped(const V& a, const V& b, float t) { return a + (b - a) * t; }
    static constexpr V Lerp(const V& a, const V& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

    // Moves current towards target by at most maxDistanceDelta, landing exactly on target.
    static V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
        const V to = target - current;
        const float sqrDist = to.sqrMagnitude();
        // The zero test prevents a division by zero below. The sign test matters because squaring
        // hides it: -12 would otherwise snap to a target 10 away instead of moving 12 further from
        // it.
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + to / std::sqrt(sqrDist) * maxDistanceDelta;
    }

    // Unsigned angle in degrees between two directions; 0 if either is (nearly) zero.
    static float Angle(const V& from, const V& to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the cosine just past 1, where acos returns NaN.
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }

    static V Project(const V& vector, const V& onNormal) {
        const float sqrMag = onNormal.sqrMagnitude();
        if (sqrMag < Mathf::Epsilon) return V::zero();
        // Dividing by the squared length lets onNormal have any length: (3, 4) onto (2, 0) gives 6
        // / 4 = 1.5, hence (3, 0).
        return onNormal * (Dot(vector, onNormal) / sqrMag);
    }
    static V ProjectOnPlane(const V& vector, const V& planeNormal) { return vector - Project(vector, planeNormal); }
    // Needs a unit normal: (1, -1) off (0, 1) gives (1, 1), but off (0, 2) it gives (1, 7).
    static constexpr V Reflect(const V& inDirection, const V& normal) {
        return inDirection - normal * (2.0f * Dot(normal, inDirection));
    }
    static V ClampMagnitude(const V& vector, float maxLength) {
        const float sqrMag = vector.sqrMagnitude();
        // Comparing squares skips the root for short vectors and returns a zero vector before the
        // division.
        if (sqrMag <= maxLength * maxLength) return vector;
        return vector / std::sqrt(sqrMag) * maxLength;
    }

    static V Normalize(const V& v) { return v.normalized(); }
    // The unit vector in this direction, or zero when the length is too small to trust.
    V normalized() const {
        const float mag = this->magnitude();
        return mag > 1e-5f ? self() / mag : V::zero();
    }
    void Normalize() { self() = normalized(); }

    // Vector form of Mathf::SmoothDamp: maxSpeed limits the length of the step, and the
    // result never passes the target.
    static V SmoothDamp(const V& current, V target, V& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
        // Written as a negation so that a NaN step also returns early, with the velocity
        // untouched.
        if (!(deltaTime > 0.0f)) return current;
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const V originalTarget = target;
        const V change = ClampMagnitude(current - target, maxSpeed * smoothTime);
        // Pulls the goal to within maxSpeed * smoothTime of current, which is why the real one was
        // saved first.
        target = current - change;
        // Must be computed before currentVelocity is overwritten, as both the new velocity and the
        // output are built from the old one.
        const V temp = (currentVelocity + change * omega) * deltaTime;
        currentVelocity = (currentVelocity - temp * omega) * decay;
        V output = target + (change + temp) * decay;
        // A positive dot product means the output lies beyond the goal as seen from current: going
        // from 0 to 10 and reaching 10.2 gives 10 * 0.2 > 0.
        if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
            output = originalTarget;
            currentVelocity = V::zero();
        }
        return output;
    }

private:
    // The base's self() is private, so this layer needs its own.
    constexpr V& self() { return static_cast<V&>(*this); }
    constexpr const V& self() const { return static_cast<const V&>(*this); }
};

}  // namespace engine::detail
