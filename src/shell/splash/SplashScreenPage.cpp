/*
 * Applies the splash's fade ticks to the panel on its own object, fills in the caption picture,
 * and hands the background picture back before the base class destroys the object.
 */
#include "shell/splash/SplashScreenPage.h"

#include <memory>

#include "platform/assets/Texture.h"
#include "platform/log/Log.h"
#include "resources/ResourcesLoaderBase.h"
#include "shell/registry/EntryPointSlots.h"

namespace dots {

void SplashScreenPage::Awake() {
  _panel = GetComponent<ui::UIPanel>();
  AnimationTick.Add(*this, "PanelAlpha", [this](float alpha) {
    if (ui::UIPanel* panel = _panel.Get()) panel->alpha = alpha;
  });
}

void SplashScreenPage::Start() {
  if (LoadingTextValue == nullptr) return;
  if (ui::UITexture* caption = LoadingTexture.Get()) caption->mainTexture = LoadingTextValue;
}

void SplashScreenPage::FinalizeSpalsh() {
  if (ui::UITexture* background = Background.Get()) {
    // Moved out and cleared first, so the widget no longer holds the picture when the loader is
    // told to unload it.
    const std::shared_ptr<platform::Texture> texture = std::move(background->mainTexture);
    background->mainTexture = nullptr;
    if (texture != nullptr) {
      if (EntryPointSlots::ResourcesLoader != nullptr) {
        EntryPointSlots::ResourcesLoader->Unload(texture);
      } else {
        platform::Log::Warning("SplashScreenPage: no resource loader to give the splash picture back to");
      }
    }
  }
  // Comes last because it destroys the object this component sits on.
  SplashScreenPageBase::FinalizeSpalsh();
}

}  // namespace dots
