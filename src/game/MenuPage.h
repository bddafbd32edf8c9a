#pragma once

#include <functional>

#include "navigation/PageBase.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace dots {

namespace ui {
class UIWidget;
}

// The main menu: the way to the categories and a column of small buttons
// (preferences, more games, rate us) that re-centres when buttons are hidden.
class MenuPage : public PageBase {
 public:
  platform::Ref<platform::SceneObject> ButtonsContainer;
  platform::Ref<ui::UIWidget> PreferenceButton;
  platform::Ref<ui::UIWidget> MoreGamesButton;
  platform::Ref<ui::UIWidget> RateUsButton;

  // What the child-locked rate-us button does (the store's rating page); set
  // by the promotion layer, which owns the platform plug-in.
  static std::function<void()> RateThisApp;

  // Hides a small button and moves the column down by half a button and half a gap.
  void DisableLittleButton(ui::UIWidget* button);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void TuneButtons();
  void OffsetButtonContainer();

  float _gapBetweenLittleButtons = 0;
};

}  // namespace dots
