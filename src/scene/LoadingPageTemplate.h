#pragma once

#include "platform/core/Template.h"

namespace dots {

// The loading page as the entry object instantiates it (its
// LoadingSplashScreenTemplate): a panel above every page, a calm backdrop
// covering the screen at any size (its aspect kept, the overflow cropped; a
// collider keeps touches off the page being loaded), the loading picture in
// the backdrop's light circle, and LoadingPageSplashScreen on the backdrop's
// object, where the renders it waits for are reported. The copy is inactive:
// the navigation controller shows it during page loads.
struct LoadingPageTemplate {
  static constexpr const char* BackgroundPath = "Images/Splash/loading_background";
  static constexpr const char* PicturePath = "Images/Splash/loading";
  // Above the pages, below the splash.
  static constexpr int PanelDepth = 900;

  static platform::Template Make();
};

}  // namespace dots
