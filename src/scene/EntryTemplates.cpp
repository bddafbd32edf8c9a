#include "scene/EntryTemplates.h"

#include "scene/ChildLockBalloonTemplate.h"
#include "scene/PopUpTemplates.h"
#include "shell/EntryPointBase.h"

namespace dots {

void EntryTemplates::Fill(EntryPointBase& entry) {
  entry.ChildLockTemplate = ChildLockBalloonTemplate::Make();
  entry.PopUpTemplate = PopUpTemplates::MakeText();
  entry.ImagePopUpTemplate = PopUpTemplates::MakeImage();
  entry.InputPopUpTemplate = PopUpTemplates::MakeInput();
  entry.VanteloPopUpTemplate = PopUpTemplates::MakeSimpleImage();
}

}  // namespace dots
