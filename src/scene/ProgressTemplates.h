#pragma once

#include "platform/core/Template.h"

namespace dots {

class ProgressBar;

namespace platform {
class SceneObject;
}

// The progress bar's star and segment as a bar instantiates them, drawn
// from the "UI/Progress" atlas; and a whole bar, ready to draw.
struct ProgressTemplates {
  static constexpr const char* AtlasPath = "UI/Progress";
  // A quiet rising chirp when a star is reached.
  static constexpr const char* StarSound = "UI/click2";

  static platform::Template MakeStar();
  static platform::Template MakeSegment();
  // A bar of `itemsCount` items under `parent`, drawn empty.
  static ProgressBar* MakeBar(platform::SceneObject& parent, int itemsCount);
};

}  // namespace dots
