// The rect of a UI element inside its parent's rect (anchors, pivot, anchored position, size
// delta), in the reference units of its canvas.
//
// The rect drives the object's Transform: the pivot's place in the parent (anchor reference
// point + anchored position) is written into the Transform's local x and y whenever the rect
// or its parent's rect changes, so world positions of UI objects agree with the layout. A
// local position written to the Transform directly is taken over as the new anchored
// position at the next layout (as if set through set_local_position). Local z, rotation and
// scale stay the Transform's own; rotation and scale turn and grow the element around its
// pivot.
//
// An object under a canvas without a RectTransform passes its parent's rect on unchanged.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;

// Template fields: "anchor_min", "anchor_max", "pivot", "anchored_position", "size_delta"
// ([x, y] each), or "size": [w, h] (whatever the anchors), or "stretch": [left, bottom,
// right, top] (anchors 0..1 with those insets). A template "position" x/y adds to the
// anchored position.
class RectTransform : public Component {
 public:
  const char* type_name() const override { return "RectTransform"; }
  void load(const Fields& fields) override;

  Vec2 anchor_min() const { return a_.anchor_min; }
  Vec2 anchor_max() const { return a_.anchor_max; }
  Vec2 pivot() const { return a_.pivot; }
  Vec2 anchored_position() const;
  Vec2 size_delta() const { return a_.size_delta; }
  const UiAnchoring& anchoring() const { return a_; }

  void set_anchor_min(Vec2 v);
  void set_anchor_max(Vec2 v);
  void set_anchors(Vec2 min, Vec2 max);
  void set_pivot(Vec2 v);
  void set_anchored_position(Vec2 v);
  void set_size_delta(Vec2 v);
  // Size of the rect whatever the anchors: adjusts size_delta.
  void set_size(Vec2 size);
  // Offsets of the lower-left / upper-right corners from their anchors.
  Vec2 offset_min() const;
  Vec2 offset_max() const;
  void set_offset_min(Vec2 v);
  void set_offset_max(Vec2 v);
  // Stretches over the whole parent rect (anchors 0..1, offsets 0).
  void stretch_to_parent();

  // The element's rect in its own local space (the pivot at the origin).
  UiRect rect() const;
  Vec2 size() const { return rect().size(); }
  // The parent's rect in the parent's local space (the screen rect for a canvas child).
  UiRect parent_rect() const;
  // Local position of the Transform, as the layout writes it.
  void set_local_position(Vec3 p);

  // Canvas this element belongs to (nearest ancestor canvas, itself included), or nullptr.
  Canvas* canvas() const;

  // Writes the Transform's local x/y from the anchoring (after picking up a direct write).
  void apply();
  // The same with the parent's rect already known (the layout pass walks top down).
  void apply_in(const UiRect& parent);
  UiRect rect_in(const UiRect& parent) const { return place_in_parent(parent, a_).rect; }

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  void adopt_external_move();
  void write();
  void write_in(const UiRect& parent);
  UiAnchoring a_;
  bool size_is_absolute_ = false;
  bool reported_bad_ = false;
  mutable Vec2 written_{0.f, 0.f};  // the local x/y this component last wrote
  mutable bool has_written_ = false;
};

// The rect of any object for layout purposes: its RectTransform's rect, or for objects
// without one (a canvas without a RectTransform, a plain container) the parent's rect shifted
// into its local space. A canvas's rect is its screen or world size.
UiRect ui_local_rect(const GameObject& object);
// The same with the parent's rect already known (ui_local_rect of the parent, or the screen
// rect for an object without one): passes that walk top down use it.
UiRect ui_local_rect_in(const GameObject& object, const UiRect& parent);

}  // namespace engine
