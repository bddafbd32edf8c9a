#pragma once

#include <memory>

#include "platform/core/SceneObject.h"

namespace dots {

namespace ui {
class UIAtlas;
}

class MenuPage;

// The main menu as an editor would lay it out: the meadow, the game's name,
// the big play button below it (to the category menu) and, at the right edge, the
// column of small buttons: preferences (behind the child lock), more games,
// rate us (behind the child lock, made by the page itself).
struct MenuPageBuilder {
  static constexpr float PlayButtonSize = 380.0f;  // on the reference screen
  static constexpr float LittleButtonSize = 150.0f;
  static constexpr float LittleButtonGap = 28.0f;
  // The meadow, as a file of its own: no puzzle's background may be a page's picture (the
  // page releases it once it has slid out, from under a puzzle that entered meanwhile).
  static constexpr const char* BackgroundPath = "Images/Menu/menu_bg_1920x1200";
  static constexpr const char* TitlePath = "Images/Menu/title";
  static constexpr float TitleWidth = 900.0f;  // the picture's size, on the reference screen
  static constexpr float TitleHeight = 350.0f;
  static constexpr float TitleTop = 40.0f;
  static constexpr float PlayBelowMiddle = 120.0f;

  struct Parts {
    MenuPage* page = nullptr;
    platform::SceneObject* play = nullptr;
  };

  // The buttons' targets: the category menu, the settings page and the more-games page.
  static Parts Build(platform::SceneObject& root, const std::shared_ptr<ui::UIAtlas>& atlas,
                     platform::SceneObject* categories, platform::SceneObject* settings,
                     platform::SceneObject* moreGames);
};

}  // namespace dots
