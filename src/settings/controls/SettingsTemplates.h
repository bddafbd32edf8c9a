#pragma once

#include "platform/core/Template.h"

namespace dots {

// The settings kit's stock look, drawn from the "UI/Settings" atlas: the
// list (the entry object's SettingsTemplate) with its background, scroll view
// and SettingsHelper, and the templates of the controls it adds. Sizes are in
// list units: every control is ControlWidth wide, and SettingsHelper scales
// the list to its background's width. Check boxes, radio buttons and buttons
// click when tapped.
class SettingsTemplates {
 public:
  static constexpr const char* AtlasPath = "UI/Settings";
  static constexpr const char* ClickSound = "Sounds/UI/click1";
  // The card of a group's buttons between its first and last (which get the
  // group's top and bottom cards): cut from the bottom card, open below.
  static constexpr const char* MiddleBackgroundSprite = "RadiobuttonMiddleBackground";
  static constexpr int ControlWidth = 600;
  static constexpr int RowHeight = 100;
  static constexpr int RadioButtonHeight = 90;
  static constexpr int GroupTitleHeight = 60;
  static constexpr int FontSize = 30;

  // The whole list, ready for SettingsHelper.AddControl.
  static platform::Template MakeList();

  static platform::Template MakeTitle();
  static platform::Template MakeCheckbox();
  static platform::Template MakeSlider();
  static platform::Template MakeRadioButtonsGroup();
  static platform::Template MakeRadioButton();
  static platform::Template MakeRedirect();
  static platform::Template MakeButtonSimple();
};

}  // namespace dots
