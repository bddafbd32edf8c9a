/*
 * Hooks its own Click to GoToStartPage, with the kind read at the moment of the click; without a
 * registered controller nothing happens.
 */
#include "navigation/UIButtonGoHome.h"

#include "navigation/NavigationControllerBase.h"
#include "shell/EntryPointBase.h"

namespace dots {

void UIButtonGoHome::Start() {
  UIButtonNavigationBase::Start();
  Click.Add(Owner(), "UIButtonGoHome", [this](platform::Object*, const platform::EventArgs&) {
    if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get()) {
      controller->GoToStartPage(Kind());
    }
  });
}

}  // namespace dots
