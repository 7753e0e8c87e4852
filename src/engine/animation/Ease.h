#pragma once

namespace engine {

/// The ways in which a change can be spread over its time.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    /// There, back and there again.
    Flash,
    /// Holds the old value until the very end.
    Step,
};

/// Exactly 0 up to t = 0 and exactly 1 from t = 1; in between, some eases overshoot.
float Eased(Ease ease, float t);

} // namespace engine
