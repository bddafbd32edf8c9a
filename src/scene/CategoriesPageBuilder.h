#pragma once

#include <memory>

#include "platform/core/SceneObject.h"

namespace dots {

namespace ui {
class UIAtlas;
}

class CategoriesMenuPage;
class ConnectDotsPage;

// The category menu as an editor would lay it out: the sky, the strip of
// category icons across the middle, and the home button back to the menu.
struct CategoriesPageBuilder {
  static constexpr float IconSize = 300.0f;
  static constexpr float SpringInset = 240.0f;  // the first and last icons rest this far in from the edges
  // A picture no puzzle and no other page uses: a page releases its pictures once it has slid
  // out, and one sharing them would lose them then (the store's assets are shared by path).
  static constexpr const char* BackgroundPath = "Images/Menu/categories_bg_1920x1200";

  static CategoriesMenuPage* Build(platform::SceneObject& root, ConnectDotsPage& gamePage,
                                   const std::shared_ptr<ui::UIAtlas>& atlas);
};

}  // namespace dots
