/*
 * Builds the view of other apps under the page and switches it on and off with navigation. Start
 * and OnNavigatedToCompleted may come in either order: _shown remembers the navigation state and
 * _uiMoreGames stays empty until the view exists, so whichever runs second makes the view appear.
 */
#include "promotion/MoreGamesPage.h"

#include <any>

#include "layout/SceneObjectExtendetMethods.h"
#include "navigation/NavigationControllerBase.h"
#include "platform/log/Log.h"
#include "shell/EntryPointBase.h"

namespace dots {

void MoreGamesPage::Start() {
  const EntryPointBase* entry = EntryPointBase::Current.Get();
  platform::SceneObject* view =
      entry != nullptr ? SceneObjectExtendetMethods::AddChild(&Owner(), entry->MoreGamesTemplate, false) : nullptr;
  UIMoreGames* games = view != nullptr ? view->GetComponentInChildren<UIMoreGames>(true) : nullptr;
  if (games == nullptr) {
    platform::Log::Error("More games: the entry object's MoreGamesTemplate has no UIMoreGames; the page stays empty");
    // A view without the component could not be switched by the handlers below, so it is not left
    // under the page.
    if (view != nullptr) SceneObjectExtendetMethods::Destroy(view);
    return;
  }
  // Stored only after the checks; with an empty reference the navigation handlers skip the view.
  _uiMoreGames = games;
  games->Init(true);
  // The canvas draws above every page: it waits for the navigation to end.
  if (_shown) {
    games->EnableForCustomLoading();
  } else {
    games->DisableForCustomLoading();
  }
}

void MoreGamesPage::OnNavigatedToCompleted() {
  PageBase::OnNavigatedToCompleted();
  _shown = true;
  if (UIMoreGames* games = _uiMoreGames.Get()) games->EnableForCustomLoading();
}

void MoreGamesPage::OnNavigatedFrom() {
  PageBase::OnNavigatedFrom();
  _shown = false;
  if (UIMoreGames* games = _uiMoreGames.Get()) games->DisableForCustomLoading();
}

void MoreGamesPage::GoBackByKey() {
  if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get()) {
    controller->GoBack(std::any(), NavigationControllerBase::LoadPage::LoadingPage);
  }
}

}  // namespace dots
