#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace dots {

class INativePlugin;
class NavigationControl;

// The exit promotion: the back key on the start page, where going back would
// leave the app, first offers the host learning app's banner when the app
// is not installed (three times in the app's life at most), else the first
// app of the entry object's Promos that is neither installed nor shown
// before, with its picture "Promotion/<short name>"; after the prompt, or
// with nothing to offer, the app quits. Everything that leaves the app waits
// for the two-second hold.
class PromotionsHelper : public std::enable_shared_from_this<PromotionsHelper> {
 public:
  static constexpr std::string_view PromosImagesPath = "Promotion/";
  static constexpr std::string_view VanteloApp = "vantelo";
  static constexpr std::int32_t MaxVanteloPromoShows = 3;

  // Hands the page layer's back key on the start page to a fresh exit
  // promotion (NavigationControl::ExitPromotion); the entry object calls it at start.
  static void InstallExitPromotion();
  // What the menu's rate-us button does: this app's store page, to rate it.
  static void RateThisApp();

  void PreparePromotion(NavigationControl& pageBase);
  void ShowPromotion(NavigationControl& pageBase, const std::string& promo, const std::string& fullBuildName,
                     const std::string& liteBuildName);
  // The host app's banner on the active page; `onClose` runs once it has closed.
  void ShowVanteloBanner(std::function<void()> onClose);

 private:
  std::shared_ptr<INativePlugin> _nativePlugin;
  std::string _promo;
  std::string _promoId;
};

}  // namespace dots
