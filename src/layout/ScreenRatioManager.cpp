/*
 * Places each rule's object between its two stored positions by the factor from Blend.
 */
#include "layout/ScreenRatioManager.h"

#include <algorithm>
#include <cmath>

#include "layout/ViewSize.h"

namespace dots {

using platform::Vector3;

void ScreenRatioManager::Awake() {
  for (MoveRule& rule : MoveRules) {
    // Must be read before UpdatePositions moves anything. Later calls blend from this stored
    // place, so repeated updates do not drift.
    if (const platform::SceneObject* object = rule.ObjectToMove.Get()) rule.DefaultLocalPosition = object->LocalPosition();
  }
  UpdatePositions();
}

float ScreenRatioManager::Blend() const {
  const platform::Vector2 screen = ViewSize::OfScreen();
  const float ratio = screen.x / screen.y;
  const float span = MaxScreenRatio - DefaultScreenRatio;
  // Equal (or swapped) limits make a step at the maximum instead of a division by nothing.
  if (!(span > 0.0f)) return ratio >= MaxScreenRatio ? 1.0f : 0.0f;
  // With limits 2.05 and 2.165, a ratio of 2.1075 gives 0.5, halfway between the places.
  const float t = (ratio - DefaultScreenRatio) / span;
  // A screen of zero height makes the ratio infinite or NaN, which counts as the default ratio.
  return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
}

void ScreenRatioManager::UpdatePositions() {
  const float t = Blend();
  for (const MoveRule& rule : MoveRules) {
    if (platform::SceneObject* object = rule.ObjectToMove.Get()) {
      object->SetLocalPosition(rule.DefaultLocalPosition + (rule.MaxLocalPosition - rule.DefaultLocalPosition) * t);
    }
  }
}

}  // namespace dots
