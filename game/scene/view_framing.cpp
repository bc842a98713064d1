#include "game/scene/view_framing.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_screen.h"
#include "game/model/area_mgr.h"
#include "game/model/map_info.h"
#include "game/scene/map_square.h"
#include "game/scene/ortho_framing.h"
#include "game/scene/sell_layout.h"
#include "game/ui/base_window.h"
#include "game/ui/window_mgr.h"

namespace curio {
namespace {

constexpr float kEdgePixels = 12.f;  // kept clear at the screen's sides
constexpr float kGapPixels = 6.f;    // between a framed thing and the panel beside it
constexpr float kMaxWiden = 3.f;     // the widest framing, times the point's own size
constexpr float kMapWiden = 1.4f;    // the map's: its buttons still take a finger on a phone
// The closest sell framing, times the point's size: a short screen has room to show the
// counter's buttons larger than the point's view does.
constexpr float kSellCloser = 0.7f;

struct Screen {
  float w, h;
};

Screen ScreenNow() {
  return {static_cast<float>(std::max(1, engine::Input::screen_width())),
          static_cast<float>(std::max(1, engine::Input::screen_height()))};
}

// The pixel rects of a window's controls that are on the screen now.
std::vector<engine::UiRect> ControlRects(std::string_view window, std::initializer_list<const char*> paths) {
  std::vector<engine::UiRect> rects;
  // Only an open window is on the screen (and asking for another would build it).
  if (!WindowMgr::Instance().IsOpen(window)) return rects;
  BaseWindow* win = WindowMgr::Instance().GetWindow(window);
  if (win == nullptr) return rects;
  for (const char* p : paths) {
    engine::UiRect r;
    if (const engine::Transform* t = win->transform().find(p); t && PixelRectOf(*t, r)) rects.push_back(r);
  }
  return rects;
}

constexpr std::initializer_list<const char*> kTopHud = {"Root/Money", "Root/Grade", "Root/Boost",
                                                        "Root/btnSetting"};

// The lowest bottom of the rects that share columns with [x0, x1]; `none` when none does.
float BottomOver(const std::vector<engine::UiRect>& rects, float x0, float x1, float none) {
  float y = none;
  for (const engine::UiRect& r : rects)
    if (r.max.x > x0 && r.min.x < x1) y = std::max(y, r.max.y);
  return y;
}

void Apply(engine::Camera& main, const engine::Transform& point, const OrthoFit& fit) {
  main.orthographic_size = fit.size;
  main.transform().set_position(ShiftedPosition(point, fit.shift));
}

float PointSize(const engine::Transform& point, const engine::Camera& main) {
  const auto* c = point.game_object().get_component<engine::Camera>();
  return c ? c->orthographic_size : main.orthographic_size;
}

}  // namespace

bool FrameMap(engine::Camera& main, const engine::Transform& point) {
  const engine::Transform* squares = point.parent() ? point.parent()->find("LevelPoint") : nullptr;
  if (squares == nullptr) {
    engine::Log::error("CameraMgr: the map has no LevelPoint; its squares are not framed");
    return false;
  }
  const Screen s = ScreenNow();
  const std::vector<engine::UiRect> top = ControlRects("MainWindow", kTopHud);
  const std::vector<engine::UiRect> bottom = ControlRects("MainWindow", {"Root/btnBackToShow", "Root/GO"});
  float y0 = kEdgePixels, y1 = s.h - kEdgePixels;
  for (const engine::UiRect& r : top) y0 = std::max(y0, r.max.y + kGapPixels);
  for (const engine::UiRect& r : bottom) y1 = std::min(y1, r.min.y - kGapPixels);
  const engine::UiRect allowed{{kEdgePixels, y0}, {s.w - kEdgePixels, y1}};

  std::vector<FramedRegion> regions, all;
  bool aimFound = false;
  for (const engine::Transform* sq : squares->children()) {
    // The map may be hidden yet (it shows after the mode's pose is taken).
    const engine::Transform* t = sq->find("Square");
    const MapSquare* ms = t ? t->game_object().get_component<MapSquare>() : nullptr;
    if (ms == nullptr || ms->mapInfo() == nullptr) continue;
    const bool open =
        AreaMgr::Instance().CheckUnlock(ms->index()) || ms->mapInfo()->CheckCanUnlock(ms->index());
    // The next square to aim for shows what it needs; those after it are framed only when
    // they fit without widening.
    const bool aim = !open && !aimFound;
    aimFound = aimFound || aim;
    FramedBox box, part;
    bool any = MeshBox(*sq, box);
    if (const engine::Transform* c = sq->find("Square/Canvas"); c && RectBox(*c, part))
      box = any ? Joined(box, part) : part, any = true;
    if (!any) continue;
    all.push_back({box, allowed});
    if (open || aim) regions.push_back({box, allowed});
  }
  if (regions.empty()) {
    engine::Log::error("CameraMgr: no map square to frame");
    return false;
  }
  main.transform().set_position(point.position());
  const float size = PointSize(point, main);
  // Many open squares would shrink the map past a fingertip: the older ones give way (the
  // map pans to them), the newest and the one to aim for stay.
  OrthoFit f = FitOrtho(main.transform(), regions, s.w, s.h, size, size * kMapWiden);
  while (!f.whole && regions.size() > 2) {
    regions.erase(regions.begin());
    f = FitOrtho(main.transform(), regions, s.w, s.h, size, size * kMapWiden);
  }
  const OrthoFit whole = FitOrtho(main.transform(), all, s.w, s.h, f.size, f.size);
  Apply(main, point, whole.whole ? whole : f);
  return true;
}

bool FrameSell(engine::Camera& main, const engine::Transform& point) {
  const engine::Transform* shop = point.parent();
  const engine::Transform* sign = shop ? shop->find("Sign") : nullptr;
  const engine::Transform* canvas = shop ? shop->find("Canvas") : nullptr;
  FramedBox signBox, controls, part;
  bool any = false;
  if (canvas != nullptr)
    for (const char* name : {"btnClose", "Price/btnAdd", "Price/btnDecrease", "btnSell", "btnCancle"})
      if (const engine::Transform* t = canvas->find(name); t && RectBox(*t, part))
        controls = any ? Joined(controls, part) : part, any = true;
  if (sign == nullptr || !MeshBox(*sign, signBox) || !any) {
    engine::Log::error("CameraMgr: the sell counter lacks its Sign or its controls; the view is not framed");
    return false;
  }
  const Screen s = ScreenNow();
  const std::vector<engine::UiRect> hud = ControlRects("MainWindow", kTopHud);
  const std::vector<engine::UiRect> board = ControlRects("SellWindow", {"Root/SellRoot"});
  const std::vector<engine::UiRect> list = ControlRects("SellWindow", {"Root/imgBG"});
  const float hudBottom = BottomOver(hud, 0.f, s.w, 0.f) + kGapPixels;
  // Side by side (a short screen): the board and the list stand in a column at the left and
  // the shop is framed in the rest; stacked: the board above the counter, the list below.
  const bool side = SellLayout::SideBySide(engine::UiScreen::current()) && !board.empty() && !list.empty();
  const float left = side ? std::max(board[0].max.x, list[0].max.x) + kGapPixels : kEdgePixels;
  const float listTop = side || list.empty() ? s.h - kEdgePixels : list[0].min.y - kGapPixels;
  const bool stackBoard = !side && !board.empty();
  // Beside the column there is room for the whole counter under the buttons.
  if (const engine::Transform* counter = shop->find("Counter"); side && counter && MeshBox(*counter, part))
    controls = Joined(controls, part);

  main.transform().set_position(point.position());
  const float size = PointSize(point, main);
  // signTop, controlsTop: where each may begin (the top edge, or below the HUD's badges);
  // overBoard: the stacked sign may stand behind the board when nothing else fits.
  auto fit = [&](float signTop, float controlsTop, bool overBoard) {
    const bool between = stackBoard && !overBoard;
    const FramedRegion regions[] = {
        {signBox, {{left, signTop}, {s.w - kEdgePixels, between ? board[0].min.y - kGapPixels : listTop}}},
        {controls,
         {{left, between ? std::max(controlsTop, board[0].max.y + kGapPixels) : controlsTop},
          {s.w - kEdgePixels, listTop}}}};
    return FitOrtho(main.transform(), regions, s.w, s.h, size * kSellCloser, size * kMaxWiden);
  };
  // Whether the box, as the fit frames it, shares columns with a badge.
  auto underBadge = [&](const FramedBox& b, const OrthoFit& f) {
    const float k = s.h / (2.f * f.size);
    const engine::Vec3 v = main.transform().inverse_transform_direction(b.centre - point.position());
    const float cx = s.w * 0.5f + (v.x - f.shift.x) * k, half = b.half.x * k;
    return BottomOver(hud, cx - half, cx + half, -1.f) >= 0.f;
  };
  // The sign may hang from the top edge where no badge is above it (a wide screen); whatever
  // a badge is above keeps below the badges.
  OrthoFit f = fit(kGapPixels, kGapPixels, false);
  if (!f.whole || underBadge(signBox, f) || underBadge(controls, f)) {
    const float signTop = f.whole && !underBadge(signBox, f) ? kGapPixels : hudBottom;
    const float controlsTop = f.whole && !underBadge(controls, f) ? kGapPixels : hudBottom;
    f = fit(signTop, controlsTop, false);
    if (!f.whole) f = fit(hudBottom, hudBottom, false);
  }
  // A board too tall to leave the sign room above it: the sign may stand behind the board.
  if (!f.whole) f = fit(hudBottom, hudBottom, true);
  Apply(main, point, f);
  return true;
}

}  // namespace curio
