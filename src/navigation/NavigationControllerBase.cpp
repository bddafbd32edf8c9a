/*
 * Keeps the class-wide history and its index consistent and leaves the transitions themselves to
 * the derived controller. The short overloads only supply an empty std::any and call the pure
 * virtual ones. InitStartPage and RunStartPage deliver the two halves of entering a page that no
 * transition brought in.
 */
#include "navigation/NavigationControllerBase.h"

#include <algorithm>

#include "navigation/NavigationControl.h"
#include "platform/core/Application.h"
#include "platform/core/EngineCore.h"
#include "platform/log/Log.h"

namespace dots {

std::vector<IPageBaseLink*> NavigationControllerBase::Pages;
std::int32_t NavigationControllerBase::CurrentPageIndex = 0;

namespace {

const bool resetWithEngine = (platform::EngineCore::AddClassReset([] {
                                NavigationControllerBase::Pages.clear();
                                NavigationControllerBase::CurrentPageIndex = 0;
                              }),
                              true);

}  // namespace

NavigationControllerBase::NavigationControllerBase(IPageBaseLink* startPageLink) : _startPageLink(startPageLink) {}

void NavigationControllerBase::NavitageTo(IPageBaseLink* nextPage) { NavitageTo(nextPage, std::any()); }

void NavigationControllerBase::GoBack() { GoBack(std::any()); }

void NavigationControllerBase::QuitApplication() {
  platform::Log::Info("quit");
  platform::Application::Current().Quit();
}

void NavigationControllerBase::RunStartPage() {
  if (NavigationControl* page = ActivPage()) page->OnNavigatedToCompleted();
}

void NavigationControllerBase::InitStartPage(NavigationControl* startPage) {
  if (startPage != nullptr) startPage->OnNavigatedTo(std::any());
}

// Entries below the current one are counted before the erase, because each of them shifts the
// shown page down by one. With [S, A, B, A, C] and index 4, forgetting A leaves [S, B, C] and
// index 2, still C.
void NavigationControllerBase::Forget(const IPageBaseLink* page) {
  const auto before = static_cast<std::int32_t>(Pages.size());
  std::int32_t removedBelow = 0;
  for (std::int32_t i = 0; i < before && i < CurrentPageIndex; ++i) {
    if (Pages[static_cast<std::size_t>(i)] == page) ++removedBelow;
  }
  std::erase(Pages, page);
  // The clamp covers the current entry itself going away: [S, A] at index 1 without A gives index
  // 0. An empty history also gives 0.
  CurrentPageIndex = std::clamp(CurrentPageIndex - removedBelow, 0,
                                std::max(static_cast<std::int32_t>(Pages.size()) - 1, 0));
}

}  // namespace dots
