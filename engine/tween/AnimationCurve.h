#pragma once
// A curve through keyframes, evaluated by time: used as a custom ease (and by anything else that
// wants an editor-style value curve). Between two keys the curve is a straight line or a cubic
// Hermite segment built from the keys' tangents; outside the keys it holds the end values.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at this key
    float outTangent = 0.0f;  // slope leaving this key
};

enum class CurveInterpolation { Linear, Hermite };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation = CurveInterpolation::Hermite);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: a smooth start and stop.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    // Inserts a key in time order; a key at an existing time replaces that key.
    void AddKey(const Keyframe& key);

    const std::vector<Keyframe>& keys() const { return keys_; }
    CurveInterpolation interpolation() const { return interpolation_; }
    bool empty() const { return keys_.empty(); }
    // Time of the last key (0 when there is none).
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
    CurveInterpolation interpolation_ = CurveInterpolation::Hermite;
};

}  // namespace engine
