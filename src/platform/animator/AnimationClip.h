#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace dots::platform {

class SceneObject;

// What a curve of a clip drives on its object: the local position, the local
// scale, the local rotation about z (degrees), the alpha of its widget, or
// the sprite name of its sprite.
enum class AnimatedProperty { Position, Scale, Rotation, Alpha, Sprite };

// Between two keys a linear curve blends, a stepped one holds the earlier key.
enum class KeyInterpolation { Linear, Stepped };

struct AnimationKey {
  float time = 0.0f;
  Vector3 value;       // position and scale: x, y, z; rotation and alpha: x
  std::string sprite;  // the sprite curves' value
};

struct ClipCurve {
  std::string path;  // the driven object below the animator's, by names joined with "/"; empty: its own
  AnimatedProperty property = AnimatedProperty::Position;
  KeyInterpolation interpolation = KeyInterpolation::Linear;
  std::vector<AnimationKey> keys;  // at least one, in time order
};

struct ClipEvent {
  float time = 0.0f;
  std::string name;
};

// A keyframed animation of a few objects, with named moments. Made by
// AnimationFormat from its data; never changed after that, so one clip
// serves every animator that plays it.
class AnimationClip {
 public:
  std::string name;
  float length = 0.0f;  // seconds
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;  // within [0, length], in time order

  // The value of `curve` at `time` (clamped to its first and last keys).
  static AnimationKey Evaluate(const ClipCurve& curve, float time);
  // Puts the pose at `time` on `target`, the object that `curve` drives.
  static void Apply(const ClipCurve& curve, SceneObject& target, float time);
};

}  // namespace dots::platform
