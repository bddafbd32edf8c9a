/*
 * Switches the entry object's splash screen off and replaces both its templates with empty ones,
 * whatever they held.
 */
#include "game/ModuleStarterBase.h"

#include "shell/EntryPointBase.h"

namespace dots {

void ModuleStarterBase::PrepareApp(EntryPointBase& entryPointBase) {
  entryPointBase.ShowSplashScreen = false;
  entryPointBase.LoadingSplashScreenTemplate = platform::Template();
  entryPointBase.SplashScreenTemplate = platform::Template();
}

}  // namespace dots
