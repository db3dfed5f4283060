#pragma once
// Tweens of a Vector3 whose value is shaped by more than start and end: punches, shakes, jumps
// and paths. Each reads the start value when the delay is over.
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

enum class PathType { Linear, CatmullRom };

namespace detail {

class ShapedTweener : public Tweener {
public:
    ShapedTweener(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, float seconds,
                  bool snapping);
    void SetFrom(bool fromRelative) override;

protected:
    void Startup() override;
    void Apply(float eased, int loopIndex) override;
    virtual void Prepare() {}
    virtual Vector3 ValueAt(float eased) const = 0;

    std::function<Vector3()> getter_;
    std::function<void(const Vector3&)> setter_;
    Vector3 start_;
    bool snapping_;
};

// Springs away from the start by `punch` and back, settling at the start.
class PunchTweener final : public ShapedTweener {
public:
    PunchTweener(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 punch,
                 float seconds, int vibrato, float elasticity, bool snapping);

protected:
    Vector3 ValueAt(float eased) const override;

private:
    Vector3 punch_;
    float cycles_;
    float elasticity_;
};

// Jitters around the start through random points, back at the start at the end.
class ShakeTweener final : public ShapedTweener {
public:
    ShakeTweener(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 strength,
                 float seconds, int vibrato, float randomness, bool fadeOut, bool snapping);

protected:
    void Prepare() override;
    Vector3 ValueAt(float eased) const override;

private:
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    std::vector<Vector3> offsets_;
};

// Moves to the end while hopping `jumps` times `height` high along world up.
class JumpTweener final : public ShapedTweener {
public:
    JumpTweener(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 end,
                float height, int jumps, float seconds, bool snapping);

protected:
    void Prepare() override;
    Vector3 ValueAt(float eased) const override;

private:
    Vector3 end_;
    float height_;
    int jumps_;
};

// Moves along a path from the start through the waypoints at constant speed.
class PathTweener final : public ShapedTweener {
public:
    PathTweener(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                std::vector<Vector3> waypoints, float seconds, PathType type, int resolution);

protected:
    void Prepare() override;
    Vector3 ValueAt(float eased) const override;

private:
    Vector3 PointOnSegment(std::size_t segment, float u) const;

    std::vector<Vector3> waypoints_;
    PathType type_;
    int resolution_;
    std::vector<Vector3> points_;    // start, then the waypoints
    std::vector<float> sampleLength_;  // cumulative length at each sample along the path
};

}  // namespace detail
}  // namespace engine::tween
