#pragma once

#include "navigation/UIButtonNavigationBase.h"
#include "platform/ui/IPointerClickHandler.h"

namespace dots {

// The back button of the canvas UI: a pointer click from the canvas event
// system goes back through the loading page, whatever its fields say. It
// neither uses the child lock nor raises Click.
class UIButtonGoBackCanvas : public UIButtonNavigationBase, public ui::IPointerClickHandler {
 public:
  void OnPointerClick(const ui::PointerEventData& eventData) override;
};

}  // namespace dots
