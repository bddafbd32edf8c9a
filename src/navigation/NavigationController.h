#pragma once

#include <any>
#include <cstdint>

#include "navigation/NavigationControllerBase.h"
#include "platform/core/Ref.h"
#include "platform/system/TimeSpan.h"

namespace dots {

namespace platform {
class SceneObject;
}

class PageBase;

// The app's one navigation controller, on the toolkit's pages. Two
// transitions: a slide of both pages over NavigationAnimationDuration (the
// new page comes in from the right going forward, from the left going back),
// or a cut behind the loading page that stays up until the new page reports
// itself loaded. One transition at a time: requests meanwhile are dropped.
// Going back closes the active page's newest popup before it leaves the page,
// and ends the app on the start page when there is nothing to close.
class NavigationController : public NavigationControllerBase {
 public:
  enum class NaivgationDirection : std::int32_t { Present = 1, Dismiss = -1 };

  static platform::TimeSpan NavigationAnimationDuration;

  // Puts the start page alone in the history, activates it and enters it.
  explicit NavigationController(IPageBaseLink* startPage);

  // A transition is running; every request is ignored meanwhile.
  bool IsNavigationRan = false;

  NavigationControl* ActivPage() override;
  // `page` is the one shown, its transition over and its pictures loaded (the
  // entry object's controller; false without one).
  static bool IsShown(const NavigationControl* page);
  bool CanGoBack() override;
  using NavigationControllerBase::GoBack;
  using NavigationControllerBase::GoToStartPage;
  using NavigationControllerBase::NavitageTo;
  void NavitageTo(IPageBaseLink* nextPage) override;
  void NavitageTo(IPageBaseLink* nextPage, const std::any& newPageArgs) override;
  void NavitageTo(IPageBaseLink* nextPage, const std::any& newPageArgs, LoadPage loadType) override;
  void NavitageTo(IPageBaseLink* nextPage, LoadPage loadType);
  void GoBack(const std::any& prevPageArgs) override;
  void GoBack(const std::any& prevPageArgs, LoadPage loadType) override;
  void GoToStartPage() override;
  void GoToStartPage(LoadPage loadType) override;

  virtual void MakeNavigation(platform::SceneObject* currentPage, platform::SceneObject* nextPage,
                              NaivgationDirection direction, const std::any& args, LoadPage loadType);

  // The pages of the latest transition: the one being left and the one being entered.
  static platform::Ref<PageBase> _currentPage;
  static platform::Ref<PageBase> _nextPage;

 private:
  static LoadPage DefaultLoadType();
  void Slide(PageBase& current, PageBase& next, NaivgationDirection direction, const std::any& args);
  void FinishSlide(NaivgationDirection direction, std::int32_t leftIndex);
  void CutBehindLoadingPage(PageBase& current, PageBase& next, NaivgationDirection direction, const std::any& args);
  void OnNextPageLoaded(platform::Object* sender);
  // Removes the history entry of a page that was left going back.
  static void DropLeftPage(const PageBase& left, std::int32_t leftIndex);

  platform::Ref<PageBase> _startPage;
};

}  // namespace dots
