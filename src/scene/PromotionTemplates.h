#pragma once

#include "platform/core/Template.h"

namespace dots {

class EntryPointBase;

// The entry object's templates of the promotions, as an editor would make
// them for a 1920 x 1200 screen: the host app's banner (VanteloPopUpTemplate),
// the rate-this-app prompt (RateUsTemplate) and the more-games view
// (MoreGamesTemplate). Their pictures load when a copy is made.
struct PromotionTemplates {
  static constexpr const char* VanteloPicture = "Promotion/vantelo";
  static constexpr const char* RateUsPicture = "Images/PopUp/rate_us";
  static constexpr const char* IconsAtlas = "UI/AppIcons";
  static constexpr const char* GameAtlas = "UI/Game";

  // The poster of the host app with Yes (held two seconds) and Cancel.
  static platform::Template MakeVanteloBanner();
  // Heart and stars with Yes (held two seconds), Later and Cancel.
  static platform::Template MakeRateUs();
  // The canvas view: a title, a back button, the app grid whose rows open
  // their store page after a two-second hold, the host app's button, and
  // an event system of its own for scenes without one.
  static platform::Template MakeMoreGames();

  // The three into the entry object.
  static void Fill(EntryPointBase& entry);
};

}  // namespace dots
