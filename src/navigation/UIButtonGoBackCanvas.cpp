/*
 * Asks the registered controller for a step back with the loading page fixed in the call, so
 * Kind() is not consulted.
 */
#include "navigation/UIButtonGoBackCanvas.h"

#include "navigation/NavigationControllerBase.h"
#include "shell/EntryPointBase.h"

namespace dots {

void UIButtonGoBackCanvas::OnPointerClick(const ui::PointerEventData& /*eventData*/) {
  if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get()) {
    controller->GoBack(std::any(), LoadPage::LoadingPage);
  }
}

}  // namespace dots
