/*
 * Keeps the page history and carries out each change of page. NavitageTo, GoBack and GoToStartPage
 * settle the target and the history, and MakeNavigation hands over to Slide, or to
 * CutBehindLoadingPage when that is asked for and a loading object exists. Both set
 * IsNavigationRan, and the three entry points do nothing while it is set; FinishSlide or
 * OnNextPageLoaded clears it. Pages holds the history from the start page on, and CurrentPageIndex
 * marks the shown page. A page left through GoBack stays in Pages until DropLeftPage takes it out
 * near the end of the transition.
 */
#include "navigation/NavigationController.h"

#include <memory>

#include "animation/DoubleAnimation.h"
#include "animation/Storyboard.h"
#include "layout/SceneObjectExtendetMethods.h"
#include "navigation/PageBase.h"
#include "platform/core/EngineCore.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/ui/UIPanel.h"
#include "resources/PageChangeEvents.h"
#include "shell/EntryPointBase.h"
#include "shell/splash/LoadingPageSplashScreen.h"
#include "widgets/PopUpBase.h"

namespace dots {

using platform::SceneObject;
using platform::Vector3;

platform::TimeSpan NavigationController::NavigationAnimationDuration = platform::TimeSpan::FromMilliseconds(300);
platform::Ref<PageBase> NavigationController::_currentPage;
platform::Ref<PageBase> NavigationController::_nextPage;

namespace {

const bool resetWithEngine = (platform::EngineCore::AddClassReset([] {
                                NavigationController::_currentPage = nullptr;
                                NavigationController::_nextPage = nullptr;
                                NavigationController::NavigationAnimationDuration =
                                    platform::TimeSpan::FromMilliseconds(300);
                              }),
                              true);

PageBase* PageOf(IPageBaseLink* link) { return dynamic_cast<PageBase*>(link); }

}  // namespace

NavigationController::NavigationController(IPageBaseLink* startPage) : NavigationControllerBase(startPage) {
  PageBase* page = PageOf(startPage);
  _startPage = page;
  Pages.clear();
  // With Pages left empty, ActivPage stays null and later NavitageTo calls are refused.
  if (page == nullptr) {
    platform::Log::Error("The navigation controller has no start page: nothing is shown");
    return;
  }
  Pages.push_back(startPage);
  page->Owner().SetActive(true);
  InitStartPage(page);
}

NavigationController::LoadPage NavigationController::DefaultLoadType() {
  const EntryPointBase* entry = EntryPointBase::Current.Get();
  return entry != nullptr ? entry->LoadTypeBase : LoadPage::Scrolling;
}

NavigationControl* NavigationController::ActivPage() {
  if (CurrentPageIndex < 0 || CurrentPageIndex >= static_cast<std::int32_t>(Pages.size())) return nullptr;
  return PageOf(Pages[static_cast<std::size_t>(CurrentPageIndex)]);
}

// During a transition the index already names the entering page, so IsNavigationRan is tested too;
// IsActiv adds that the page's loaded event has come.
bool NavigationController::IsShown(const NavigationControl* page) {
  auto* controller = dynamic_cast<NavigationController*>(EntryPointBase::NavigationController.get());
  return page != nullptr && controller != nullptr && !controller->IsNavigationRan && controller->ActivPage() == page &&
         page->IsActiv;
}

bool NavigationController::CanGoBack() {
  if (CurrentPageIndex > 0) return true;
  NavigationControl* page = ActivPage();
  return page != nullptr && !page->OpenPopUps().empty();
}

void NavigationController::NavitageTo(IPageBaseLink* nextPage) { NavitageTo(nextPage, std::any(), DefaultLoadType()); }

void NavigationController::NavitageTo(IPageBaseLink* nextPage, const std::any& newPageArgs) {
  NavitageTo(nextPage, newPageArgs, DefaultLoadType());
}

void NavigationController::NavitageTo(IPageBaseLink* nextPage, LoadPage loadType) {
  NavitageTo(nextPage, std::any(), loadType);
}

void NavigationController::NavitageTo(IPageBaseLink* nextPage, const std::any& newPageArgs, LoadPage loadType) {
  // A request made during a transition is dropped, not queued.
  if (IsNavigationRan) return;
  PageBase* next = PageOf(nextPage);
  PageBase* current = static_cast<PageBase*>(ActivPage());
  if (next == nullptr || current == nullptr) {
    platform::Log::Error(next == nullptr ? "Cannot navigate: the target is not a page"
                                         : "Cannot navigate: no page is shown");
    return;
  }
  // A page sliding against itself would end up hidden: it is shown already.
  if (next == current) {
    platform::Log::Info("Navigation to \"" + next->Owner().Name() + "\" ignored: it is shown already");
    return;
  }
  ++CurrentPageIndex;
  // Usually the shown page is last: with A and B and index 1, the index becomes 2, equals the
  // size, and C is appended. An entry still lying above the shown page is overwritten.
  if (CurrentPageIndex < static_cast<std::int32_t>(Pages.size())) {
    Pages[static_cast<std::size_t>(CurrentPageIndex)] = nextPage;
  } else {
    Pages.push_back(nextPage);
  }
  EntryPointBase::NavigateToLoadingType = loadType;
  MakeNavigation(&current->Owner(), &next->Owner(), NaivgationDirection::Present, newPageArgs, loadType);
}

void NavigationController::GoBack(const std::any& prevPageArgs) { GoBack(prevPageArgs, DefaultLoadType()); }

void NavigationController::GoBack(const std::any& prevPageArgs, LoadPage loadType) {
  if (IsNavigationRan) return;
  if (!CanGoBack()) {
    QuitApplication();
    return;
  }
  NavigationControl* current = ActivPage();
  std::vector<platform::Ref<PopUpBase>>& popUps = current->OpenPopUps();
  if (!popUps.empty()) {
    PopUpBase* newest = popUps.back().Get();
    // Taken off the list before Close, so another GoBack before the callback runs gets the next
    // popup, not this one again.
    popUps.pop_back();
    // The callback may run later, so it holds a reference that turns null if the object is
    // destroyed first.
    platform::Ref<SceneObject> object = &newest->Owner();
    newest->Close([object] {
      if (SceneObject* popUpObject = object.Get()) {
        popUpObject->SetActive(false);
        SceneObjectExtendetMethods::Destroy(popUpObject);
      }
    });
    return;
  }
  // No popup was open, so CanGoBack was true because CurrentPageIndex is above 0, and the index
  // less one is in range.
  auto* previous = PageOf(Pages[static_cast<std::size_t>(CurrentPageIndex - 1)]);
  --CurrentPageIndex;
  if (previous == nullptr) return;
  // The index has already moved down: from A, B, C it is 1 here, and the place one above it, 2, is
  // the page being left.
  MakeNavigation(&current->Owner(), &previous->Owner(), NaivgationDirection::Dismiss, prevPageArgs, loadType);
}

void NavigationController::GoToStartPage() { GoToStartPage(DefaultLoadType()); }

void NavigationController::GoToStartPage(LoadPage loadType) {
  if (IsNavigationRan || Pages.empty()) return;
  PageBase* last = PageOf(Pages.back());
  PageBase* start = PageOf(Pages.front());
  if (last != nullptr) {
    for (const platform::Ref<PopUpBase>& popUp : last->OpenPopUps()) {
      if (PopUpBase* open = popUp.Get()) {
        open->Owner().SetActive(false);
        SceneObjectExtendetMethods::Remove(&last->Owner(), &open->Owner());
      }
    }
    last->PopUps.clear();
  }
  // On the start page already: nothing to slide.
  if (last == nullptr || start == nullptr || last == start) return;
  // With A, B, C and index 2, the transition notes place 3, which is past the end. By the time a
  // slide finishes, the history has been cut to A, so DropLeftPage finds nothing to erase.
  MakeNavigation(&last->Owner(), &start->Owner(), NaivgationDirection::Dismiss, std::any(), loadType);
  Pages.assign(1, Pages.front());
  CurrentPageIndex = 0;
}

void NavigationController::MakeNavigation(SceneObject* currentPage, SceneObject* nextPage,
                                          NaivgationDirection direction, const std::any& args, LoadPage loadType) {
  PageBase* current = currentPage != nullptr ? currentPage->GetComponent<PageBase>() : nullptr;
  PageBase* next = nextPage != nullptr ? nextPage->GetComponent<PageBase>() : nullptr;
  if (current == nullptr || next == nullptr) {
    platform::Log::Error("Cannot navigate: an object without a page component");
    return;
  }
  // Loaders that open resources per page (bundles) hear of it before the new page asks for them.
  PageChangeEvents::Navigating.Raise(this, current->Owner().Name(), next->Owner().Name());
  if (loadType == LoadPage::LoadingPage) {
    if (EntryPointBase::Loading.Get() != nullptr) {
      CutBehindLoadingPage(*current, *next, direction, args);
      return;
    }
    // Without a loading page the cut cannot wait behind anything: slide instead.
    platform::Log::Warning("No loading page: the navigation slides instead");
  }
  Slide(*current, *next, direction, args);
}

void NavigationController::Slide(PageBase& current, PageBase& next, NaivgationDirection direction,
                                 const std::any& args) {
  IsNavigationRan = true;
  _currentPage = &current;
  _nextPage = &next;
  // The sign picks the side: with sign 1 and width 1080 the new page starts at 1080; at v = 400
  // the old one is at -400 and the new one at 680, one width apart throughout. Sign -1 mirrors
  // this.
  const float sign = static_cast<float>(direction);
  const auto width = static_cast<float>(platform::Screen::Current().Width());
  // Moved off screen before it is switched on, so it does not show up over the old page.
  next.Owner().SetLocalPosition(Vector3(width * sign, 0.0f, 0.0f));
  next.Owner().SetActive(true);
  current.OnNavigatedFrom();
  // Loading happens inside this call, before the storyboard begins, so it does not use up part of
  // the slide's duration.
  next.OnNavigatedTo(args);

  auto slide = std::make_shared<DoubleAnimation>();
  slide->From = 0.0f;
  slide->To = width;
  slide->Duration = NavigationAnimationDuration;
  // Either page can be destroyed during the slide; its reference then gives null and its part of
  // the step is skipped.
  platform::Ref<PageBase> leaving = &current;
  platform::Ref<PageBase> entering = &next;
  slide->Tick.Add([leaving, entering, sign, width](const AnimationValue& value) {
    const float v = std::get<float>(value);
    if (PageBase* page = leaving.Get()) {
      const Vector3 at = page->Owner().LocalPosition();
      page->Owner().SetLocalPosition(Vector3(-v * sign, at.y, at.z));
    }
    if (PageBase* page = entering.Get()) page->Owner().SetLocalPosition(Vector3((width - v) * sign, 0.0f, 0.0f));
  });
  auto* storyboard = current.Owner().AddComponent<Storyboard>();
  storyboard->Children.push_back(slide);
  // The left page's place in the history, before anything else moves it.
  const std::int32_t leftIndex = CurrentPageIndex + 1;
  storyboard->Completed.Add([this, direction, leftIndex](platform::Object*, const platform::EventArgs&) {
    FinishSlide(direction, leftIndex);
  });
  storyboard->Begin();
}

void NavigationController::FinishSlide(NaivgationDirection direction, std::int32_t leftIndex) {
  // Cleared before the hooks, so that a navigation started from one of them is not dropped.
  IsNavigationRan = false;
  // Both are read into locals before the hooks, because such a navigation would overwrite the
  // static references.
  PageBase* current = _currentPage.Get();
  PageBase* next = _nextPage.Get();
  if (current != nullptr) current->OnNavigatedFromCompleted();
  if (next != nullptr) {
    next->Owner().SetLocalPosition(Vector3::Zero());
    next->OnNavigatedToCompleted();
    if (auto* panel = next->Owner().GetComponent<ui::UIPanel>()) panel->SetDirty();
  }
  if (current != nullptr) {
    // Hidden first, then moved back to the origin, so the move is not seen.
    current->Owner().SetActive(false);
    current->Owner().SetLocalPosition(Vector3::Zero());
    // After Present the left page stays in the history, where GoBack finds it.
    if (direction == NaivgationDirection::Dismiss) DropLeftPage(*current, leftIndex);
  }
  PageChangeEvents::Navigated.Raise(this, current != nullptr ? current->Owner().Name() : std::string(),
                                    next != nullptr ? next->Owner().Name() : std::string());
}

void NavigationController::CutBehindLoadingPage(PageBase& current, PageBase& next, NaivgationDirection direction,
                                                const std::any& args) {
  IsNavigationRan = true;
  SceneObject* loading = EntryPointBase::Loading.Get();
  // The loading object is shown now, but the pages change only in the continuation, which a
  // loading screen component gets to run once it has been drawn.
  loading->SetActive(true);
  auto* screen = loading->GetComponent<LoadingPageSplashScreen>();
  if (screen == nullptr) screen = loading->GetComponentInChildren<LoadingPageSplashScreen>(true);
  platform::Ref<PageBase> leaving = &current;
  platform::Ref<PageBase> entering = &next;
  const std::int32_t leftIndex = CurrentPageIndex + 1;
  // Captured by value, args included, because it may run after this function has returned.
  auto continuation = [this, leaving, entering, direction, args, leftIndex] {
    PageBase* left = leaving.Get();
    PageBase* entered = entering.Get();
    _currentPage = left;
    _nextPage = entered;
    if (left != nullptr) {
      left->OnNavigatedFrom();
      left->Owner().SetActive(false);
    }
    if (entered != nullptr) {
      entered->Owner().SetLocalPosition(Vector3::Zero());
      entered->Owner().SetActive(true);
      entered->OnNavigatedTo(args);
      // Removing the handler under the same owner and name first keeps a page from holding it
      // twice when it is entered again.
      entered->OnPageLoaded.Remove(entered->Owner(), "NavigationController");
      entered->OnPageLoaded.Add(
          entered->Owner(), "NavigationController",
          [this](platform::Object* sender, const platform::EventArgs&) { OnNextPageLoaded(sender); });
    }
    if (left != nullptr) {
      left->OnNavigatedFromCompleted();
      if (direction == NaivgationDirection::Dismiss) DropLeftPage(*left, leftIndex);
    }
    PageChangeEvents::Navigated.Raise(this, left != nullptr ? left->Owner().Name() : std::string(),
                                      entered != nullptr ? entered->Owner().Name() : std::string());
    // A page that went away meanwhile cannot report itself loaded.
    if (entered == nullptr) OnNextPageLoaded(nullptr);
  };
  if (screen == nullptr) {
    // A loading picture without its component cannot say when it was drawn.
    continuation();
    return;
  }
  screen->OnRenderFirstly = std::move(continuation);
}

void NavigationController::OnNextPageLoaded(platform::Object* sender) {
  auto* page = dynamic_cast<PageBase*>(sender);
  // With a null sender this is skipped, but the loading object is still hidden and navigation is
  // freed.
  if (page != nullptr) page->OnNavigatedToCompleted();
  if (SceneObject* loading = EntryPointBase::Loading.Get()) loading->SetActive(false);
  // Left in place, the handler would answer again after a later slide to this page, where
  // FinishSlide already calls the completed hook.
  if (page != nullptr) page->OnPageLoaded.Remove(page->Owner(), "NavigationController");
  IsNavigationRan = false;
}

void NavigationController::DropLeftPage(const PageBase& left, std::int32_t leftIndex) {
  // By place, not by the first entry naming the page: a page can be in the
  // history twice (A, B, A), and the start page must stay.
  const IPageBaseLink* link = &left;
  // For A, B, A with the second A left, leftIndex is 2 and only that entry goes, leaving A, B.
  if (leftIndex > 0 && leftIndex < static_cast<std::int32_t>(Pages.size()) &&
      Pages[static_cast<std::size_t>(leftIndex)] == link) {
    Pages.erase(Pages.begin() + leftIndex);
    return;
  }
  // The fallback runs from the end and stops at entry 1: i is tested before it is lowered, so a
  // size of 3 visits 2 and 1, and entry 0 is kept.
  for (std::size_t i = Pages.size(); i-- > 1;) {
    if (Pages[i] == link) {
      Pages.erase(Pages.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

}  // namespace dots
