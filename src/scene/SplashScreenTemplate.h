#pragma once

#include <string_view>

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

namespace dots {

namespace ui {
class UITexture;
}

// The splash as the entry object instantiates it (its SplashScreenTemplate):
// a panel above every page and the loading page, the splash picture covering
// the screen at any size (its aspect kept, the overflow cropped; a collider
// keeps touches off the page below), the place of a host's loading caption
// near the bottom, and SplashScreenPage with both widgets. The copy is active
// and shows at once; StartHide starts its countdown.
struct SplashScreenTemplate {
  static constexpr const char* PicturePath = "Images/Splash/splash";
  // Above the loading page: the splash fades out over the start page's load.
  static constexpr int PanelDepth = 1000;

  static platform::Template Make();

  // Puts on `object` a texture widget that covers the screen with the picture
  // at `path`, taken from the resource loader. Without the picture the cover
  // is a plain sky colour, so it still hides what is below (one error logged).
  static ui::UITexture* AddCover(platform::SceneObject& object, std::string_view path);
};

}  // namespace dots
