/*
 * Hands an entry object its overlay templates, overwriting what those fields held; GameScene calls
 * Fill while the scene root is still inactive, so they are all in place before the entry object
 * wakes.
 */
#include "scene/EntryTemplates.h"

#include "scene/ChildLockBalloonTemplate.h"
#include "scene/LoadingPageTemplate.h"
#include "scene/PopUpTemplates.h"
#include "scene/SplashScreenTemplate.h"
#include "shell/EntryPointBase.h"

namespace dots {

void EntryTemplates::Fill(EntryPointBase& entry) {
  entry.ChildLockTemplate = ChildLockBalloonTemplate::Make();
  entry.PopUpTemplate = PopUpTemplates::MakeText();
  entry.ImagePopUpTemplate = PopUpTemplates::MakeImage();
  entry.InputPopUpTemplate = PopUpTemplates::MakeInput();
  entry.VanteloPopUpTemplate = PopUpTemplates::MakeSimpleImage();
  entry.SplashScreenTemplate = SplashScreenTemplate::Make();
  entry.LoadingSplashScreenTemplate = LoadingPageTemplate::Make();
}

}  // namespace dots
