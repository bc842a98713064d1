// A walkable area as a grid of cells on a plane (2D, in the area's own frame), with obstacles
// rasterised into it grown by the walker's radius, and shortest paths over it: A* with
// 8 neighbours (no corner cutting), then string pulling so the path keeps only the corners
// it must turn at. Destinations many walkers head for can be given a distance field once
// (Dijkstra from the goal over the whole grid): a path there then just runs down the field.
// Every working array is sized when the map is built or a field added, so a search allocates
// nothing (the caller's output vector aside).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class NavMap {
 public:
  // An empty grid over [min, max] (cells of cell_size, at least one per axis); every cell
  // walkable.
  void reset(Vec2 min, Vec2 max, float cell_size);
  // Blocks every cell whose centre lies inside the convex polygon grown by inflate.
  void block_convex(std::span<const Vec2> polygon, float inflate);

  bool empty() const { return width_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  float cell_size() const { return cell_; }
  Vec2 min() const { return min_; }
  Vec2 max() const { return min_ + Vec2(float(width_), float(height_)) * cell_; }
  // Inside the grid and not blocked.
  bool walkable(Vec2 p) const;
  // No blocked cell (and no cell outside the grid) along the segment.
  bool line_clear(Vec2 a, Vec2 b) const;

  // The corners of a shortest walkable path from `from` to `to`, `from` left out, the last
  // point the goal. A start or goal on a blocked cell moves to the nearest walkable cell
  // (within a few cells); the goal point is then that cell's centre. Replaces out's content.
  // False (out empty) when there is no path.
  bool find_path(Vec2 from, Vec2 to, std::vector<Vec2>& out);
  // Cells the last search expanded (benchmarks, tests); 0 for a straight line or a field.
  int last_expanded() const { return last_expanded_; }
  // Keeps the distances to goal (snapped like find_path's goal; computed at the first path
  // there) so that find_path to a point on that goal's cell reads them instead of searching. False when goal
  // has no walkable cell near it. Fields are dropped by reset and by block_convex.
  bool add_field(Vec2 goal);
  std::size_t field_count() const { return fields_.size(); }
  void clear_fields() { fields_.clear(); }

 private:
  struct Open {
    float f;
    std::int32_t cell;
  };
  int cell_of(Vec2 p) const;  // -1 outside
  Vec2 centre_of(int cell) const;
  bool blocked(int x, int y) const;
  // The nearest walkable cell within radius cells of cell; -1 when none.
  int nearest_walkable(int cell, int radius) const;
  float heuristic(int a, int b) const;
  // The grid path from start to goal into cells_: A* or down a field. False when none.
  bool search(int start, int goal);
  bool follow_field(const std::vector<float>& dist, int start, int goal);

  struct Field {
    int goal = -1;
    bool filled = false;      // the distances are computed at the first path to the goal
    std::vector<float> dist;  // per cell; infinity where the goal cannot be reached
  };
  void fill_field(Field& f);

  Vec2 min_{0.f};
  float cell_ = 1.f;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> blocked_;
  // Search state, valid for a cell while its stamp equals search_.
  std::vector<float> g_;
  std::vector<std::int32_t> parent_;
  std::vector<std::uint32_t> seen_, closed_;
  std::vector<Open> open_;
  std::vector<std::int32_t> cells_;
  std::vector<Field> fields_;
  std::uint32_t search_ = 0;
  int last_expanded_ = 0;
};

}  // namespace engine
