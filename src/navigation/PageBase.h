#pragma once

#include "navigation/IPageBaseLink.h"
#include "navigation/NavigationControl.h"

namespace dots {

// The page on the widget toolkit; every page of the app derives from it. Its
// panel (on the page's own object) clips to the screen, so two pages sliding
// side by side never draw over each other's half.
class PageBase : public NavigationControl, public IPageBaseLink {
 public:
  // Every widget below the page is drawn afresh in the next frame.
  void OnNavigatedToCompleted() override;
  IPageBaseLink* GetLink() { return this; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // By the entry object's GoBackLoadType: ChildrenButtonBackType goes back
  // the way the page's own first active back button would.
  void GoBackByKey() override;
  void GoBackLoadingType();

 private:
  void FitClipToScreen();
  int _clipWidth = 0;
  int _clipHeight = 0;
};

}  // namespace dots
