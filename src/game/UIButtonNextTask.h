#pragma once

#include "game/UIButtonTaskStep.h"

namespace dots {

// Shows the page's next puzzle when clicked.
class UIButtonNextTask : public UIButtonTaskStep {
 protected:
  void Step(GamePageBase& page) override;
};

}  // namespace dots
