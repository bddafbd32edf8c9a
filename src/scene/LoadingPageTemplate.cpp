/*
 * Builds the loading page under an inactive root: a covering backdrop, a picture placed over it
 * and sized by it, and the splash screen component added last. A picture that can't be loaded
 * costs only a warning.
 */
#include "scene/LoadingPageTemplate.h"

#include <memory>
#include <string>

#include "platform/assets/Texture.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIStretch.h"
#include "platform/ui/UITexture.h"
#include "resources/ResourcesLoaderBase.h"
#include "scene/SplashScreenTemplate.h"
#include "shell/registry/EntryPointSlots.h"
#include "shell/splash/LoadingPageSplashScreen.h"

namespace dots {

using platform::SceneObject;
using platform::Texture;
using platform::Vector2;

namespace {

// The loading picture is 512 x 512 pixels of the 1920 x 1200 backdrop, whose
// light circle it fills; sized by the backdrop, it stays in the circle.
constexpr Vector2 PictureShareOfBackdrop{512.0f / 1920.0f, 512.0f / 1200.0f};

}  // namespace

platform::Template LoadingPageTemplate::Make() {
  return platform::Template("LoadingPage", [](SceneObject& root) {
    // Comes first so that nothing added below wakes on a half-built page; the builder does not
    // switch the root on again.
    root.SetActive(false);
    root.AddComponent<ui::UIPanel>()->depth = PanelDepth;
    ui::UITexture* backdrop = SplashScreenTemplate::AddCover(root, BackgroundPath);

    SceneObject* pictureObject = SceneObject::Create("Picture", &root);
    auto* picture = pictureObject->AddComponent<ui::UITexture>();
    picture->depth = backdrop->depth + 1;
    // With the slot empty the texture stays null and ends in the same warning as a failed load.
    if (EntryPointSlots::ResourcesLoader != nullptr) {
      picture->mainTexture = EntryPointSlots::ResourcesLoader->Load<Texture>(PicturePath);
    }
    if (picture->mainTexture == nullptr) {
      platform::Log::Warning("LoadingPageTemplate: no picture at \"" + std::string(PicturePath) +
                             "\"; the loading page shows its backdrop only");
    }
    auto* size = pictureObject->AddComponent<ui::UIStretch>();
    size->style = ui::UIStretch::Style::Both;
    size->relativeSize = PictureShareOfBackdrop;
    // Measured against the backdrop, not the screen: a backdrop drawn at 2400 x 1500 gives a
    // picture of 640 x 640, still square.
    size->container = backdrop;

    root.AddComponent<LoadingPageSplashScreen>();
  });
}

}  // namespace dots
