#pragma once

#include <string>

#include "platform/core/SceneObject.h"

namespace dots {

namespace ui {
class UIPanel;
class UITexture;
}  // namespace ui

// A page's full-screen picture: it covers the page's view (cropping what does
// not fit), comes with the page when it is navigated to and goes once the page
// has slid out. The page must be built awake, before its list is filled.
struct PageBackground {
  static constexpr float ReferenceWidth = 1920.0f;
  static constexpr float ReferenceHeight = 1200.0f;

  // `path`: the picture without its extension.
  static ui::UITexture* Add(platform::SceneObject& page, ui::UIPanel& view, const std::string& path);
  // Any picture of the page that comes and goes with it, as the background does.
  static void LoadWithPage(platform::SceneObject& page, ui::UITexture& texture, const std::string& path);
};

}  // namespace dots
