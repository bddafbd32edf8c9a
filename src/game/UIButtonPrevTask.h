#pragma once

#include "game/UIButtonTaskStep.h"

namespace dots {

// Shows the page's previous puzzle when clicked.
class UIButtonPrevTask : public UIButtonTaskStep {
 protected:
  void Step(GamePageBase& page) override;
};

}  // namespace dots
