#pragma once

#include <vector>

#include "layout/MoveRule.h"
#include "platform/core/Component.h"

namespace dots {

// Moves objects with the screen's aspect ratio (width / height): at
// DefaultScreenRatio or narrower they keep their authored places, at
// MaxScreenRatio or wider they take their maximum places, in between they
// lie on the line between. Applied when the component is created.
class ScreenRatioManager : public platform::Component {
 public:
  float DefaultScreenRatio = 2.05f;
  float MaxScreenRatio = 2.165f;
  std::vector<MoveRule> MoveRules;

  // Places every rule's object for the current screen.
  void UpdatePositions();
  // 0 at the default ratio, 1 at the maximum, for the current screen.
  float Blend() const;

 protected:
  void Awake() override;
};

}  // namespace dots
