#include "engine/scene/nav_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kDiagonal = 1.41421356f;
// A heuristic a shade above the true remaining cost breaks the many ties of an open grid
// towards the goal, so a search across a free hall expands little more than its path.
constexpr float kTieBreak = 1.001f;
// How far (in cells) a start or goal on a blocked cell looks for a walkable one.
constexpr int kSnapRadius = 8;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t));
}

bool inside_grown(std::span<const Vec2> poly, Vec2 p, float grow) {
  const std::size_t n = poly.size();
  if (n == 0) return false;
  if (n >= 3) {
    float sign = 0.f;
    bool inside = true;
    for (std::size_t i = 0; i < n && inside; ++i) {
      const float c = cross(poly[(i + 1) % n] - poly[i], p - poly[i]);
      if (c == 0.f) continue;
      if (sign == 0.f) sign = c;
      inside = (c > 0.f) == (sign > 0.f);
    }
    if (inside) return true;
  }
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < n; ++i) best = std::min(best, segment_distance(p, poly[i], poly[(i + 1) % n]));
  return best <= grow;
}

}  // namespace

void NavMap::reset(Vec2 min, Vec2 max, float cell_size) {
  cell_ = cell_size > 0.f ? cell_size : 1.f;
  min_ = glm::min(min, max);
  const Vec2 size = glm::abs(max - min);
  width_ = std::max(1, static_cast<int>(std::ceil(size.x / cell_)));
  height_ = std::max(1, static_cast<int>(std::ceil(size.y / cell_)));
  const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  blocked_.assign(cells, 0);
  g_.assign(cells, 0.f);
  parent_.assign(cells, -1);
  seen_.assign(cells, 0);
  closed_.assign(cells, 0);
  // Each expansion pushes at most eight entries; an open list this big never grows in practice.
  open_.clear();
  open_.reserve(cells * 2);
  cells_.clear();
  cells_.reserve(cells);
  search_ = 0;
  fields_.clear();
}

void NavMap::block_convex(std::span<const Vec2> polygon, float inflate) {
  if (empty() || polygon.empty()) return;
  fields_.clear();  // their distances no longer hold
  Vec2 lo = polygon[0], hi = polygon[0];
  for (const Vec2& p : polygon) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  lo -= Vec2(inflate);
  hi += Vec2(inflate);
  const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - min_.x) / cell_)));
  const int y0 = std::max(0, static_cast<int>(std::floor((lo.y - min_.y) / cell_)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::floor((hi.x - min_.x) / cell_)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::floor((hi.y - min_.y) / cell_)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (inside_grown(polygon, centre_of(y * width_ + x), inflate)) blocked_[y * width_ + x] = 1;
}

int NavMap::cell_of(Vec2 p) const {
  if (empty()) return -1;
  const int x = static_cast<int>(std::floor((p.x - min_.x) / cell_));
  const int y = static_cast<int>(std::floor((p.y - min_.y) / cell_));
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  return y * width_ + x;
}

Vec2 NavMap::centre_of(int cell) const {
  const int x = cell % width_, y = cell / width_;
  return min_ + (Vec2(float(x), float(y)) + Vec2(0.5f)) * cell_;
}

bool NavMap::blocked(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return true;
  return blocked_[y * width_ + x] != 0;
}

bool NavMap::walkable(Vec2 p) const {
  const int c = cell_of(p);
  return c >= 0 && blocked_[c] == 0;
}

bool NavMap::line_clear(Vec2 a, Vec2 b) const {
  if (empty()) return false;
  const Vec2 ga = (a - min_) / cell_, gb = (b - min_) / cell_;
  int x = static_cast<int>(std::floor(ga.x)), y = static_cast<int>(std::floor(ga.y));
  const int ex = static_cast<int>(std::floor(gb.x)), ey = static_cast<int>(std::floor(gb.y));
  const Vec2 d = gb - ga;
  const int sx = d.x > 0.f ? 1 : -1, sy = d.y > 0.f ? 1 : -1;
  const float inf = std::numeric_limits<float>::infinity();
  const float ddx = d.x != 0.f ? std::abs(1.f / d.x) : inf;
  const float ddy = d.y != 0.f ? std::abs(1.f / d.y) : inf;
  float tx = d.x != 0.f ? (sx > 0 ? (float(x) + 1.f - ga.x) : (ga.x - float(x))) * ddx : inf;
  float ty = d.y != 0.f ? (sy > 0 ? (float(y) + 1.f - ga.y) : (ga.y - float(y))) * ddy : inf;
  const int limit = width_ + height_ + 4;
  for (int i = 0; i < limit; ++i) {
    if (blocked(x, y)) return false;
    if (x == ex && y == ey) return true;
    if (std::abs(tx - ty) < 1e-6f) {
      // Through a grid corner: both cells beside it must be free (no squeezing diagonally).
      if (blocked(x + sx, y) || blocked(x, y + sy)) return false;
      x += sx;
      y += sy;
      tx += ddx;
      ty += ddy;
    } else if (tx < ty) {
      x += sx;
      tx += ddx;
    } else {
      y += sy;
      ty += ddy;
    }
    if (tx > 1.f + ddx && ty > 1.f + ddy) break;  // walked past b (rounding)
  }
  return !blocked(ex, ey);
}

int NavMap::nearest_walkable(int cell, int radius) const {
  const int cx = cell % width_, cy = cell / width_;
  int best = -1;
  float best_d = std::numeric_limits<float>::max();
  for (int r = 1; r <= radius && best < 0; ++r) {
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x) {
        if (std::max(std::abs(x - cx), std::abs(y - cy)) != r || blocked(x, y)) continue;
        const float d = float((x - cx) * (x - cx) + (y - cy) * (y - cy));
        if (d < best_d) {
          best_d = d;
          best = y * width_ + x;
        }
      }
  }
  return best;
}

float NavMap::heuristic(int a, int b) const {
  const int dx = std::abs(a % width_ - b % width_), dy = std::abs(a / width_ - b / width_);
  const int lo = std::min(dx, dy), hi = std::max(dx, dy);
  return (float(hi - lo) + kDiagonal * float(lo)) * kTieBreak;
}

bool NavMap::find_path(Vec2 from, Vec2 to, std::vector<Vec2>& out) {
  out.clear();
  last_expanded_ = 0;
  if (empty()) return false;
  // Points off the grid walk from / to its nearest edge cell.
  const Vec2 lo = min_ + Vec2(cell_ * 0.5f), hi = max() - Vec2(cell_ * 0.5f);
  const Vec2 from_in = glm::clamp(from, lo, hi), to_in = glm::clamp(to, lo, hi);
  int start = cell_of(from_in), goal = cell_of(to_in);
  Vec2 start_point = from_in, goal_point = to_in;
  if (blocked_[start]) {
    start = nearest_walkable(start, kSnapRadius);
    if (start < 0) return false;
    start_point = centre_of(start);
    out.push_back(start_point);
  }
  if (blocked_[goal]) {
    goal = nearest_walkable(goal, kSnapRadius);
    if (goal < 0) {
      out.clear();
      return false;
    }
    goal_point = centre_of(goal);
  }
  if (start == goal || line_clear(start_point, goal_point)) {
    out.push_back(goal_point);
    return true;
  }

  if (!search(start, goal)) {
    out.clear();
    return false;
  }
  // String pulling: from the current corner, go on along the grid path while the next cell is
  // in sight; the last cell in sight becomes the next corner. Straight runs of the grid path
  // are skipped a whole run at a time when their far end is in sight.
  Vec2 anchor = start_point;
  std::size_t seen = 0;
  const std::size_t n = cells_.size();
  std::size_t i = 1;
  // Each pass moves on or sets a corner next to the cell it looks at, so 2n passes are plenty;
  // the bound only guards against a rounding case that would never see the next cell.
  for (std::size_t guard = 0; i < n && guard < 2 * n; ++guard) {
    // The end of the straight run that starts at cell i - 1.
    std::size_t j = i;
    const int step = cells_[i] - cells_[i - 1];
    while (j + 1 < n && cells_[j + 1] - cells_[j] == step) ++j;
    const Vec2 far = j + 1 == n ? goal_point : centre_of(cells_[j]);
    if (line_clear(anchor, far)) {
      seen = j;
      i = j + 1;
      continue;
    }
    // The run's far end is hidden: walk it cell by cell up to the last one in sight.
    while (i < j && line_clear(anchor, centre_of(cells_[i]))) seen = i++;
    anchor = centre_of(cells_[seen]);
    out.push_back(anchor);
  }
  out.push_back(goal_point);
  return true;
}

namespace {
constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
}  // namespace

bool NavMap::search(int start, int goal) {
  last_expanded_ = 0;
  for (Field& f : fields_) {
    if (f.goal != goal) continue;
    if (!f.filled) fill_field(f);
    return follow_field(f.dist, start, goal);
  }
  if (++search_ == 0) {  // the stamps wrapped: forget every old search
    std::fill(seen_.begin(), seen_.end(), 0u);
    std::fill(closed_.begin(), closed_.end(), 0u);
    search_ = 1;
  }
  auto later = [](const Open& a, const Open& b) { return a.f > b.f; };
  open_.clear();
  seen_[start] = search_;
  g_[start] = 0.f;
  parent_[start] = -1;
  open_.push_back({heuristic(start, goal), start});
  bool found = false;
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), later);
    const int c = open_.back().cell;
    open_.pop_back();
    if (closed_[c] == search_) continue;
    closed_[c] = search_;
    ++last_expanded_;
    if (c == goal) {
      found = true;
      break;
    }
    const int x = c % width_, y = c / width_;
    for (int k = 0; k < 8; ++k) {
      const int nx = x + kDx[k], ny = y + kDy[k];
      if (blocked(nx, ny)) continue;
      if (k >= 4 && (blocked(nx, y) || blocked(x, ny))) continue;  // no cutting corners
      const int n = ny * width_ + nx;
      if (closed_[n] == search_) continue;
      const float ng = g_[c] + (k >= 4 ? kDiagonal : 1.f);
      if (seen_[n] == search_ && ng >= g_[n]) continue;
      seen_[n] = search_;
      g_[n] = ng;
      parent_[n] = c;
      if (open_.size() == open_.capacity()) continue;  // never in practice; keeps the no-allocation promise
      open_.push_back({ng + heuristic(n, goal), n});
      std::push_heap(open_.begin(), open_.end(), later);
    }
  }
  if (!found) return false;
  cells_.clear();
  for (int c = goal; c >= 0; c = parent_[c]) cells_.push_back(c);
  std::reverse(cells_.begin(), cells_.end());
  return true;
}

bool NavMap::follow_field(const std::vector<float>& dist, int start, int goal) {
  if (!std::isfinite(dist[start])) return false;
  cells_.clear();
  cells_.push_back(start);
  int c = start;
  // Each step goes to the neighbour that is nearest the goal; distances fall strictly, so the
  // walk ends at the goal within the number of cells.
  while (c != goal && cells_.size() < dist.size()) {
    const int x = c % width_, y = c / width_;
    int best = -1;
    float best_d = dist[c];
    for (int k = 0; k < 8; ++k) {
      const int nx = x + kDx[k], ny = y + kDy[k];
      if (blocked(nx, ny)) continue;
      if (k >= 4 && (blocked(nx, y) || blocked(x, ny))) continue;
      const int n = ny * width_ + nx;
      if (dist[n] < best_d) {
        best_d = dist[n];
        best = n;
      }
    }
    if (best < 0) return false;
    c = best;
    cells_.push_back(c);
  }
  return c == goal;
}

bool NavMap::add_field(Vec2 goal_point) {
  if (empty()) return false;
  const Vec2 lo = min_ + Vec2(cell_ * 0.5f), hi = max() - Vec2(cell_ * 0.5f);
  int goal = cell_of(glm::clamp(goal_point, lo, hi));
  if (blocked_[goal]) goal = nearest_walkable(goal, kSnapRadius);
  if (goal < 0) return false;
  for (const Field& f : fields_)
    if (f.goal == goal) return true;
  Field f;
  f.goal = goal;
  // Sized now, filled at the first path there: a map gets its fields while the game starts.
  f.dist.assign(blocked_.size(), std::numeric_limits<float>::infinity());
  fields_.push_back(std::move(f));
  return true;
}

void NavMap::fill_field(Field& f) {
  f.filled = true;
  // Dijkstra from the goal; moves are symmetric, so these are the distances to it.
  auto later = [](const Open& a, const Open& b) { return a.f > b.f; };
  open_.clear();
  f.dist[f.goal] = 0.f;
  open_.push_back({0.f, f.goal});
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), later);
    const Open top = open_.back();
    open_.pop_back();
    if (top.f > f.dist[top.cell]) continue;
    const int x = top.cell % width_, y = top.cell / width_;
    for (int k = 0; k < 8; ++k) {
      const int nx = x + kDx[k], ny = y + kDy[k];
      if (blocked(nx, ny)) continue;
      if (k >= 4 && (blocked(nx, y) || blocked(x, ny))) continue;
      const int n = ny * width_ + nx;
      const float d = top.f + (k >= 4 ? kDiagonal : 1.f);
      if (d >= f.dist[n]) continue;
      f.dist[n] = d;
      open_.push_back({d, n});
      std::push_heap(open_.begin(), open_.end(), later);
    }
  }
}

}  // namespace engine
