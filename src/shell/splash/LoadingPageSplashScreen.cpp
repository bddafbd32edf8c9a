#include "shell/splash/LoadingPageSplashScreen.h"

#include <functional>

namespace dots {

void LoadingPageSplashScreen::OnEnable() {
  _renderCount = 0;
  _updateCount = 0;
}

// Once per camera that drew the object.
void LoadingPageSplashScreen::OnAfterRender() {
  if (_renderCount != -1) ++_renderCount;
}

void LoadingPageSplashScreen::Update() {
  if (_updateCount == -1) return;
  ++_updateCount;
  if (_updateCount > 0 && _renderCount > 0) {
    _renderCount = -1;
    _updateCount = -1;
    // Counters first and the action copied: it may deactivate this page,
    // activate it again or set the next action.
    const std::function<void()> action = OnRenderFirstly;
    if (action) action();
  }
}

}  // namespace dots
