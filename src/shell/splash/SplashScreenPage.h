#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "shell/splash/SplashScreenPageBase.h"

namespace dots {

// The splash drawn with the toolkit: the panel on its own object fades with
// AnimationTick, Background is the splash picture (given back to the
// resource loader at the end), LoadingTexture shows LoadingTextValue when a
// host set one. Made from SplashScreenTemplate (scene/).
class SplashScreenPage : public SplashScreenPageBase {
 public:
  platform::Ref<ui::UITexture> Background;
  platform::Ref<ui::UITexture> LoadingTexture;

  void FinalizeSpalsh() override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Ref<ui::UIPanel> _panel;
};

}  // namespace dots
