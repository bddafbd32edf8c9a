/*
 * Reads an area's size as floats from the current screen or a panel, anew on each call.
 */
#include "layout/ViewSize.h"

#include "platform/core/Screen.h"
#include "platform/ui/UIPanel.h"

namespace dots {

platform::Vector2 ViewSize::OfScreen() {
  const platform::Screen& screen = platform::Screen::Current();
  return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

platform::Vector2 ViewSize::Of(const ui::UIPanel& panel) {
  const platform::Vector4 region = panel.FinalClipRegion();
  // Width and height are the z and w parts; x and y are dropped.
  return {region.z, region.w};
}

}  // namespace dots
