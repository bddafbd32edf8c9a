#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "shell/registry/EntryPointSlots.h"

namespace dots {

class IPageBaseLink;
class NavigationControl;

// What the app calls to move between pages (through the registry's
// NavigationController slot). The history is class-wide: entry 0 is the
// start page, CurrentPageIndex the page shown or being navigated to.
class NavigationControllerBase {
 public:
  using LoadPage = EntryPointSlots::LoadPage;

  static std::vector<IPageBaseLink*> Pages;
  static std::int32_t CurrentPageIndex;

  virtual ~NavigationControllerBase() = default;
  NavigationControllerBase(const NavigationControllerBase&) = delete;
  NavigationControllerBase& operator=(const NavigationControllerBase&) = delete;

  virtual NavigationControl* ActivPage() = 0;
  virtual bool CanGoBack() = 0;
  virtual void NavitageTo(IPageBaseLink* nextPage);
  virtual void NavitageTo(IPageBaseLink* nextPage, const std::any& newPageArgs) = 0;
  virtual void NavitageTo(IPageBaseLink* nextPage, const std::any& newPageArgs, LoadPage loadType) = 0;
  virtual void GoBack();
  // Logs "quit" and asks the engine to end the app.
  virtual void QuitApplication();
  // The start page's OnNavigatedToCompleted, once the app has started.
  virtual void RunStartPage();
  virtual void GoToStartPage() = 0;
  virtual void GoToStartPage(LoadPage loadType) = 0;
  virtual void GoBack(const std::any& prevPageArgs) = 0;
  virtual void GoBack(const std::any& prevPageArgs, LoadPage loadType) = 0;

  void InitStartPage(NavigationControl* startPage);

  // A page that goes away leaves the history, so no entry outlives its page.
  static void Forget(const IPageBaseLink* page);

 protected:
  explicit NavigationControllerBase(IPageBaseLink* startPageLink);

  IPageBaseLink* _startPageLink = nullptr;
};

}  // namespace dots
