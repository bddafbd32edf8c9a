/*
 * Ties a page's pictures to navigation and builds its full-screen background. Pictures of one page
 * gather in a single loader component on the page, and the background adds a Scaler that fits it
 * to the page's view.
 */
#include "scene/PageBackground.h"

#include "layout/Scaler.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "resources/ResourcesLoaderSettingsUi.h"
#include "scene/ScreenLayout.h"

namespace dots {

void PageBackground::LoadWithPage(platform::SceneObject& page, ui::UITexture& texture, const std::string& path) {
  AssetToLoad picture;
  picture.Path = path + ".png";
  picture.ObjectsToLoading.push_back(ObjectToAttach{&texture, {}, {}, {}, nullptr});
  // Loaded and released by navigation.
  auto* pictures = page.GetComponent<ResourcesLoaderSettingsUi>();
  // The first picture creates the loader and sets its flags; later ones join its list. A loader
  // already on the page keeps the flags it has.
  if (pictures == nullptr) {
    pictures = page.AddComponent<ResourcesLoaderSettingsUi>();
    // Switching the page object on or off must not load or drop pictures by itself.
    pictures->LoadOnEnable = false;
    pictures->UnloadOnDisable = false;
    pictures->UnloadOnNavigateFromCompleted = true;  // kept while the page slides out
  }
  pictures->ImagesToLoad.push_back(std::move(picture));
}

ui::UITexture* PageBackground::Add(platform::SceneObject& page, ui::UIPanel& view, const std::string& path) {
  auto* background = platform::SceneObject::Create("Background", &page)->AddComponent<ui::UITexture>();
  LoadWithPage(page, *background, path);
  background->SetDimensions(static_cast<int>(ReferenceWidth), static_cast<int>(ReferenceHeight));
  auto* cover = background->Owner().AddComponent<Scaler>();
  cover->Container = &view;
  cover->SourceSize = {ReferenceWidth, ReferenceHeight};
  // It covers the window again when the window changes size.
  platform::Ref<Scaler> coverRef(cover);
  // The window size is ignored because the scaler works from its Container and SourceSize.
  background->Owner().AddComponent<ScreenLayout>()->Layout = [coverRef](float, float) {
    if (Scaler* scaler = coverRef.Get()) scaler->Scale();
  };
  return background;
}

}  // namespace dots
