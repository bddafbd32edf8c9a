#pragma once

#include "navigation/PageBase.h"
#include "platform/core/Ref.h"
#include "promotion/UIMoreGames.h"

namespace dots {

// The page of the maker's other apps: it makes its view from the entry
// object's MoreGamesTemplate before its first frame and shows it (with the
// view's own event system when the scene has none) once the navigation to it
// has completed; the back key goes back through the loading page.
class MoreGamesPage : public PageBase {
 public:
  UIMoreGames* View() const { return _uiMoreGames.Get(); }

  void OnNavigatedToCompleted() override;
  void OnNavigatedFrom() override;

 protected:
  void Start() override;
  void GoBackByKey() override;

 private:
  platform::Ref<UIMoreGames> _uiMoreGames;
  bool _shown = false;
};

}  // namespace dots
