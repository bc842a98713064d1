// Easing curves: map a tween's linear progress 0..1 to eased progress.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Linear is the default of every tween unless a caller names another.
enum class Ease {
  Linear,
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
  InSine,
  OutSine,
  InOutSine,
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
};

inline constexpr Ease kDefaultEase = Ease::Linear;

// Eased progress for t in [0, 1]; t is clamped. Every curve gives 0 at 0 and 1 at 1
// (Back and Elastic overshoot in between).
float ease(Ease e, float t);

// Name as written above ("OutBack"); "" for an out-of-range value.
std::string_view ease_name(Ease e);
// The easing of a name written as above, for easings named in data; nothing when unknown.
std::optional<Ease> ease_from_name(std::string_view name);

}  // namespace engine
