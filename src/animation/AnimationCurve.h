#pragma once

#include <initializer_list>
#include <vector>

#include "animation/Keyframe.h"

namespace dots {

// A curve authored as keys, evaluated as a cubic Hermite spline between
// neighbouring keys and held flat at the first and last key outside them.
// Keys stay sorted by time; keys sharing a time make a step (the later one
// wins from that time on).
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line between two keys, tangents set to its slope.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // Inserts after any key at the same time; returns the new key's index.
  int AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return _keys; }
  int Length() const { return static_cast<int>(_keys.size()); }

  // 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace dots
