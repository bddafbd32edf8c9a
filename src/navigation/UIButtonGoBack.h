#pragma once

#include "navigation/UIButtonNavigationBase.h"

namespace dots {

// Goes back (closing the page's newest popup first, when one is open). The
// back key on a page with ChildrenButtonBackType takes this button's kind.
class UIButtonGoBack : public UIButtonNavigationBase {
 protected:
  void Start() override;
};

}  // namespace dots
