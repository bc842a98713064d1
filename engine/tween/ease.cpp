// Easing curves, evaluated with tweeny's Penner functions on the unit range.
#include "engine/tween/ease.h"

#include <tweeny/easing.h>

namespace engine {
namespace {

// Turns progress from 0 to 1 into eased progress for a chosen curve, and converts curves to names
// and back. ease() settles the ends itself and hands the rest to tweeny through unit(), which
// fixes the range to 0..1 so callers can scale the result. ease_from_name() searches by calling
// ease_name(), so the two directions cannot disagree. A new curve needs a case in both switches.
template <class E>
float unit(const E& e, float t) {
  return e.run(t, 0.0f, 1.0f);
}

}  // namespace

float ease(Ease e, float t) {
  // Exact ends for every curve (tweeny's exponential ones stop 2^-10 short).
  if (t <= 0.0f) return 0.0f;
  // Progress outside the range is held at the ends, so a step that runs past the finish, such as
  // 1.2, still gives 1.
  if (t >= 1.0f) return 1.0f;
  using E = tweeny::easing;
  // clang-format off
  switch (e) {
    case Ease::Linear: return t;
    // In curves start slowly, Out curves end slowly and InOut curves do both: at t = 0.5 the
    // quadratic ones give 0.25, 0.75 and 0.5.
    case Ease::InQuad: return unit(E::quadraticIn, t);
    case Ease::OutQuad: return unit(E::quadraticOut, t);
    case Ease::InOutQuad: return unit(E::quadraticInOut, t);
    case Ease::InCubic: return unit(E::cubicIn, t);
    case Ease::OutCubic: return unit(E::cubicOut, t);
    case Ease::InOutCubic: return unit(E::cubicInOut, t);
    case Ease::InQuart: return unit(E::quarticIn, t);
    case Ease::OutQuart: return unit(E::quarticOut, t);
    case Ease::InOutQuart: return unit(E::quarticInOut, t);
    case Ease::InQuint: return unit(E::quinticIn, t);
    case Ease::OutQuint: return unit(E::quinticOut, t);
    case Ease::InOutQuint: return unit(E::quinticInOut, t);
    case Ease::InSine: return unit(E::sinusoidalIn, t);
    case Ease::OutSine: return unit(E::sinusoidalOut, t);
    case Ease::InOutSine: return unit(E::sinusoidalInOut, t);
    case Ease::InExpo: return unit(E::exponentialIn, t);
    case Ease::OutExpo: return unit(E::exponentialOut, t);
    case Ease::InOutExpo: return unit(E::exponentialInOut, t);
    // The circular curves take a square root of 1 - t * t, which the range check above keeps from
    // going negative; t = 0.6 gives 0.2.
    case Ease::InCirc: return unit(E::circularIn, t);
    case Ease::OutCirc: return unit(E::circularOut, t);
    case Ease::InOutCirc: return unit(E::circularInOut, t);
    // Back curves leave the unit range, dipping below 0 near the start or rising above 1 near the
    // end, so the result must not be used as a bounded fraction.
    case Ease::InBack: return unit(E::backIn, t);
    case Ease::OutBack: return unit(E::backOut, t);
    case Ease::InOutBack: return unit(E::backInOut, t);
    // Elastic curves swing outside 0..1 as well.
    case Ease::InElastic: return unit(E::elasticIn, t);
    case Ease::OutElastic: return unit(E::elasticOut, t);
    case Ease::InOutElastic: return unit(E::elasticInOut, t);
    // Bounce curves stay within the range but are not monotonic: OutBounce first touches 1 at
    // about t = 0.36, then falls back.
    case Ease::InBounce: return unit(E::bounceIn, t);
    case Ease::OutBounce: return unit(E::bounceOut, t);
    case Ease::InOutBounce: return unit(E::bounceInOut, t);
  }
  // clang-format on
  return t;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view ease_name(Ease e) {
  // clang-format off
  switch (e) {
    case Ease::Linear: return "Linear";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InQuart: return "InQuart";
    case Ease::OutQuart: return "OutQuart";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InQuint: return "InQuint";
    case Ease::OutQuint: return "OutQuint";
    case Ease::InOutQuint: return "InOutQuint";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InCirc: return "InCirc";
    case Ease::OutCirc: return "OutCirc";
    case Ease::InOutCirc: return "InOutCirc";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InElastic: return "InElastic";
    case Ease::OutElastic: return "OutElastic";
    case Ease::InOutElastic: return "InOutElastic";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
  }
  // clang-format on
  return "";
}

std::optional<Ease> ease_from_name(std::string_view name) {
  // The loop relies on Linear and InOutBounce being the first and last enumerators; a curve placed
  // outside them would not be found by name.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    // The match is exact and case-sensitive: "outquad" gives no result.
    if (ease_name(e) == name) return e;
  }
  return std::nullopt;
}

}  // namespace engine
