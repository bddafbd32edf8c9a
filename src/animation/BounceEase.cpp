/*
 * Mirrors a curve of four parabolic arcs, so the smallest bounce comes first.
 */
#include "animation/BounceEase.h"

namespace dots {

float BounceEase::Function(float timeProgress) const { return 1.0f - Bounce(1.0f - timeProgress); }

// The arcs join at their borders: at u = 1 / 2.75 the first reaches 7.5625 / 2.75² = 1, and the
// second starts at 0.25 + 0.75 = 1.
float BounceEase::Bounce(float u) {
  if (u < 0.36363637f) return 7.5625f * u * u;  // 1 / 2.75
  if (u < 0.72727275f) {                        // 2 / 2.75
    const float d = u - 0.54545456f;
    return 7.5625f * d * d + 0.75f;
  }
  // 2.5 / 2.75, compared in double precision as the curve was first tuned.
  if (static_cast<double>(u) < 0.9090909090909091) {
    const float d = u - 0.8181818f;
    return 7.5625f * d * d + 0.9375f;
  }
  const float d = u - 0.95454544f;
  return 7.5625f * d * d + 0.984375f;
}

}  // namespace dots
