#pragma once
// The standard easing curves by name: each maps linear progress t in [0, 1] to eased progress,
// 0 at t = 0 and 1 at t = 1 (Back and Elastic overshoot in between).
#include <string_view>
#include <optional>

namespace engine::tween {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The ease every new tween gets unless SetEase says otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// `overshoot` is Back's; `amplitude` (values below 1 count as 1) and `period` (a fraction of the
// duration; 0 picks 0.3, or 0.45 for InOut) are Elastic's.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float amplitude = 1.0f, float period = 0.0f);

std::string_view EaseName(Ease ease);
// The ease whose name is `name` exactly ("OutQuad"); nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine::tween
