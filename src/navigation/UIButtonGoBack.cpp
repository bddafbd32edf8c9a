/*
 * Turns its own Click into a GoBack with empty arguments; Kind() is read inside the handler, and
 * without a registered controller the click does nothing.
 */
#include "navigation/UIButtonGoBack.h"

#include "navigation/NavigationControllerBase.h"
#include "shell/EntryPointBase.h"

namespace dots {

void UIButtonGoBack::Start() {
  UIButtonNavigationBase::Start();
  Click.Add(Owner(), "UIButtonGoBack", [this](platform::Object*, const platform::EventArgs&) {
    if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get()) {
      controller->GoBack(std::any(), Kind());
    }
  });
}

}  // namespace dots
