// Bar directions by name, and pointer positions along a bar.
#include "engine/ui/bar_direction.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/scene/fields.h"

namespace engine {
namespace {

// Turns a template's direction name into a BarDirection, and a pointer position into a fraction of
// the bar's length. Names must match the table exactly, case included. The two directions of an
// axis divide by the same size but measure from opposite edges.
struct DirName {
  std::string_view name;
  BarDirection dir;
};
constexpr DirName kDirs[] = {{"LeftToRight", BarDirection::LeftToRight},
                             {"RightToLeft", BarDirection::RightToLeft},
                             {"BottomToTop", BarDirection::BottomToTop},
                             {"TopToBottom", BarDirection::TopToBottom}};

}  // namespace

void read_bar_direction(const Fields& f, BarDirection& d) {
  std::string s;
  if (!f.read("direction", s)) return;
  for (const DirName& n : kDirs) {
    if (n.name == s) {
      d = n.dir;
      return;
    }
  }
  f.malformed("direction", "LeftToRight, RightToLeft, BottomToTop or TopToBottom");
}

float along_bar(BarDirection d, const UiRect& r, Vec2 local) {
  switch (d) {
    case BarDirection::LeftToRight:
      // On a bar from x = 10 to 110, x = 35 gives 0.25, or 0.75 for RightToLeft. The lower bound
      // on the size avoids dividing by zero on a collapsed bar.
      return (local.x - r.min.x) / std::max(r.width(), 1e-6f);
    case BarDirection::RightToLeft:
      return (r.max.x - local.x) / std::max(r.width(), 1e-6f);
    case BarDirection::BottomToTop:
      return (local.y - r.min.y) / std::max(r.height(), 1e-6f);
    case BarDirection::TopToBottom:
      return (r.max.y - local.y) / std::max(r.height(), 1e-6f);
  }
  return 0.f;
}

}  // namespace engine
