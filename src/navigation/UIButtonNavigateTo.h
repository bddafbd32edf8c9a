#pragma once

#include "navigation/UIButtonNavigationBase.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace dots {

class PageBase;

// Opens the page on TargetPanel. Without a page there it logs once at start
// and stays inert.
class UIButtonNavigateTo : public UIButtonNavigationBase {
 public:
  platform::Ref<platform::SceneObject> TargetPanel;

 protected:
  void Start() override;

 private:
  void OnClicked();
  platform::Ref<PageBase> _pageBase;
};

}  // namespace dots
