#include "animation/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace dots {

namespace {

bool EarlierTime(const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; }

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // Stable, so keys given at the same time keep their order as a step.
  std::stable_sort(_keys.begin(), _keys.end(), EarlierTime);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
  return AnimationCurve{{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}};
}

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto index = std::upper_bound(_keys.begin(), _keys.end(), key, EarlierTime) - _keys.begin();
  _keys.insert(_keys.begin() + index, key);
  return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (!(time > _keys.front().Time)) return _keys.front().Value;  // also NaN
  if (time >= _keys.back().Time) return _keys.back().Value;

  // The first key after `time`; the segment starts at the key before it, so
  // its length is never zero, even across a step.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), Keyframe{time, 0, 0, 0}, EarlierTime);
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float dt = k1.Time - k0.Time;
  const float s = (time - k0.Time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are per unit of time, the basis per unit of s: hence the dt.
  return h00 * k0.Value + h10 * dt * k0.OutTangent + h01 * k1.Value + h11 * dt * k1.InTangent;
}

}  // namespace dots
