#pragma once

#include "navigation/UIButtonNavigationBase.h"

namespace dots {

// Goes to the start page, removing the popups of the page it leaves.
class UIButtonGoHome : public UIButtonNavigationBase {
 protected:
  void Start() override;
};

}  // namespace dots
