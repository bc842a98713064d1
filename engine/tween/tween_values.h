// The kinds of value a tween drives (internal): a float or vector between two values, a
// rotation the shortest way, a point along a Catmull-Rom path, a shake around a point. Every
// kind is read and written through its record's getter and setter, packed in a Vec4.
#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween_record.h"

namespace engine::tween_detail {

Vec4 pack(const Quat& q);
Quat unpack(const Vec4& v);

// Reads the start value (unless the tween was given one) and builds the path or the shake.
void start_values(Record& r);
// Writes the value at eased progress e (0..1; beyond for overshooting eases).
void apply_values(Record& r, float e);
// Starts the shake's random walk again (a new play).
void reset_shake(Record& r);

}  // namespace engine::tween_detail
