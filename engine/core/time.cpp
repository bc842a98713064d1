/*
 * Keeps the frame clock in two versions, scaled and unscaled, which advance moves together once
 * per call. A scale of 0 stops the scaled time while the unscaled time and the frame count go on.
 */
#include "engine/core/time.h"

namespace engine {
namespace {
float g_delta = 0.f;
float g_unscaled_delta = 0.f;
// The totals are doubles so that small frame steps are not lost after hours of running.
double g_since_start = 0.0;
double g_unscaled_since_start = 0.0;
std::uint64_t g_frames = 0;
float g_scale = 1.f;
}  // namespace

float Time::delta() { return g_delta; }
float Time::unscaled_delta() { return g_unscaled_delta; }
double Time::since_start() { return g_since_start; }
double Time::unscaled_since_start() { return g_unscaled_since_start; }
std::uint64_t Time::frame_count() { return g_frames; }
float Time::time_scale() { return g_scale; }
void Time::set_time_scale(float scale) { g_scale = scale < 0.f ? 0.f : scale; }

void Time::advance(float unscaled_dt) {
  // A negative step counts as 0, so neither total runs backwards.
  if (unscaled_dt < 0.f) unscaled_dt = 0.f;
  g_unscaled_delta = unscaled_dt;
  g_delta = unscaled_dt * g_scale;
  g_unscaled_since_start += unscaled_dt;
  g_since_start += g_delta;
  ++g_frames;
}

void Time::reset() {
  g_delta = g_unscaled_delta = 0.f;
  g_since_start = g_unscaled_since_start = 0.0;
  g_frames = 0;
  g_scale = 1.f;
}

}  // namespace engine
