/*
 * Turns a curve and a time into a pose: Apply asks Evaluate for the key at that time and writes it
 * to the one property the curve drives. Neither keeps state between calls, so times may be asked
 * for in any order.
 */
#include "platform/animator/AnimationClip.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace dots::platform {

AnimationKey AnimationClip::Evaluate(const ClipCurve& curve, float time) {
  const std::vector<AnimationKey>& keys = curve.keys;
  if (keys.empty()) return {};
  // The first key after `time`; the one before it holds or starts the blend.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& key) { return t < key.time; });
  // A time equal to a key's counts as past it, so of two keys at the same time the later one wins.
  if (after == keys.begin()) return keys.front();
  if (after == keys.end()) return keys.back();
  const AnimationKey& before = *(after - 1);
  // Names cannot be blended, so a sprite curve holds its earlier key even when marked Linear.
  if (curve.interpolation == KeyInterpolation::Stepped || curve.property == AnimatedProperty::Sprite) return before;
  const float span = after->time - before.time;
  // With keys 1 at 0 s and 0.8 at 0.6 s, time 0.3 gives progress 0.5 and the value 0.9.
  const float progress = span > 0.0f ? (time - before.time) / span : 1.0f;
  AnimationKey blended;
  blended.time = time;
  blended.value = before.value + (after->value - before.value) * progress;
  return blended;
}

void AnimationClip::Apply(const ClipCurve& curve, SceneObject& target, float time) {
  const AnimationKey key = Evaluate(curve, time);
  switch (curve.property) {
    case AnimatedProperty::Position:
      target.SetLocalPosition(key.value);
      break;
    case AnimatedProperty::Scale:
      target.SetLocalScale(key.value);
      break;
    case AnimatedProperty::Rotation: {
      // The curve carries only the z angle, so x and y are read back and kept.
      const Vector3 angles = target.LocalEulerAngles();
      target.SetLocalEulerAngles(Vector3(angles.x, angles.y, key.value.x));
      break;
    }
    case AnimatedProperty::Alpha:
      if (auto* widget = target.GetComponent<ui::UIWidget>()) widget->SetAlpha(key.value.x);
      break;
    case AnimatedProperty::Sprite:
      if (auto* sprite = target.GetComponent<ui::UISprite>(); sprite != nullptr && sprite->spriteName != key.sprite) {
        sprite->spriteName = key.sprite;
      }
      break;
  }
}

}  // namespace dots::platform
