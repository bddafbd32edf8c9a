#pragma once

#include <cstdint>
#include <functional>

#include "shell/splash/LoadingPageSplashScreenBase.h"

namespace dots {

// Reports, once per activation, the first frame that begins after its object
// was drawn at least once (normally the second frame after activation), so
// that a slow page load starts only once the loading picture is on screen.
// The component must sit on an object that draws (the page's cover).
class LoadingPageSplashScreen : public LoadingPageSplashScreenBase {
 public:
  std::function<void()> OnRenderFirstly;

  void Init() override {}

 protected:
  void OnEnable() override;
  void OnAfterRender() override;
  void Update() override;

 private:
  // -1 once the first render was reported in this activation.
  std::int32_t _renderCount = 0;
  std::int32_t _updateCount = 0;
};

}  // namespace dots
