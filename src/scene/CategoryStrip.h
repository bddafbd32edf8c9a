#pragma once

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/math/Vector2.h"

namespace dots {

namespace ui {
class UIAtlas;
}

class StripManager;

// The scrolling strip of category icons that the category menu and the
// puzzle page's pull-down panel share: the manager, its row with the body the
// springs pull, a spring at each end (on objects whose positions are the
// springs' points) and the correction point at the left spring, where an icon
// comes to rest. Icons are made from IconTemplate.
struct CategoryStrip {
  static constexpr float SpringFrequency = 2.0f;            // a pulled strip comes back in about half a second
  static constexpr float SpringDampingRatio = 1.0f;         // without swinging past its place
  static constexpr float SenseCoefficient = 12.0f;          // a fast swipe carries a few icons, not the whole row
  static constexpr float ColliderExtensionPercent = 12.0f;  // the gap between icons is touchable too
  static constexpr const char* IconFolder = "Images/Categories/";

  // Built inactive under `parent`; the caller places the springs and activates it.
  static StripManager* Build(platform::SceneObject& parent);
  // Puts the springs `edgeInset` inside a view of half width `halfWidth` (the
  // strip's own units), on the row's height, and the row's first icon at the left one.
  static void PlaceSprings(StripManager& strip, float halfWidth, float edgeInset);
  // One icon: the picture (a texture, filled in by UICategory::Draw), its
  // collider, and the glow behind the current category.
  static platform::Template IconTemplate(std::shared_ptr<ui::UIAtlas> atlas, platform::Vector2 iconSize);
};

}  // namespace dots
