#pragma once

#include <string>

#include "platform/core/Template.h"

namespace dots {

// The popups as an editor would lay them out for a 1920 x 1200 screen; every
// size is a share of the screen or of the popup's frame, so they adapt to
// any screen, and every button's collider is at least 80 px on that screen.
// The entry object's PopUpTemplate, ImagePopUpTemplate, InputPopUpTemplate
// and VanteloPopUpTemplate. A popup made from them starts closed and slides
// in; see the popup classes in widgets/ for how to create one.
struct PopUpTemplates {
  static constexpr const char* AtlasPath = "UI/PopUp";

  // TextPopUp: title, message, OK / Cancel / Later with their labels, the cross.
  static platform::Template MakeText();
  // ImagePopUp: the picture, Yes / Cancel / Later faces with their icons, a close button.
  static platform::Template MakeImage();
  // InputPopUp: a message, the text field, OK and Cancel.
  static platform::Template MakeInput();
  // VanteloPopUp (a SimpleImagePopUp): a card with a picture, Yes (held two
  // seconds), Later, Cancel and the cross, their button components in place.
  static platform::Template MakeSimpleImage();

  // The same card as a prompt shows it: its picture (loaded through the
  // resource loader when the popup is made), kept in proportion on the card,
  // and without the buttons the prompt does not offer.
  struct SimpleImageLook {
    std::string name = "SimpleImagePopUp";
    std::string picturePath;
    bool laterButton = true;
    bool crossButton = true;
  };
  static platform::Template MakeSimpleImage(const SimpleImageLook& look);
};

}  // namespace dots
