#include "scene/SplashScreenTemplate.h"

#include <string>

#include "platform/assets/Texture.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIStretch.h"
#include "platform/ui/UITexture.h"
#include "resources/ResourcesLoaderBase.h"
#include "shell/registry/EntryPointSlots.h"
#include "shell/splash/SplashScreenPage.h"

namespace dots {

using platform::SceneObject;
using platform::Texture;
using platform::Vector2;

namespace {

// The size tools/art draws the full-screen pictures at.
constexpr Vector2 DrawnSize{1920.0f, 1200.0f};
// The sky of the splash pictures.
constexpr platform::Color PlainCover{154.0f / 255, 216.0f / 255, 245.0f / 255};

// A host's loading caption fits in this share of the screen, this far above the bottom edge.
constexpr Vector2 CaptionBox{0.5f, 0.08f};
constexpr float CaptionAboveBottom = 0.05f;

std::shared_ptr<Texture> PlainCoverTexture() {
  auto texture = Texture::Create("SplashPlainCover", 1, 1);
  texture->SetPixel(0, 0, PlainCover);
  texture->SetWrapMode(platform::WrapMode::Clamp);
  return texture;
}

}  // namespace

ui::UITexture* SplashScreenTemplate::AddCover(SceneObject& object, std::string_view path) {
  std::shared_ptr<Texture> picture;
  if (EntryPointSlots::ResourcesLoader != nullptr) picture = EntryPointSlots::ResourcesLoader->Load<Texture>(path);
  // The plain cover has no shape of its own: it takes the drawn pictures'.
  Vector2 shape = DrawnSize;
  if (picture != nullptr && picture->Width() > 0 && picture->Height() > 0) {
    shape = Vector2(static_cast<float>(picture->Width()), static_cast<float>(picture->Height()));
  } else {
    platform::Log::Error("SplashScreenTemplate: no picture at \"" + std::string(path) + "\"; a plain cover is shown");
    picture = PlainCoverTexture();
  }
  auto* cover = object.AddComponent<ui::UITexture>();
  cover->mainTexture = picture;
  auto* stretch = object.AddComponent<ui::UIStretch>();
  stretch->style = ui::UIStretch::Style::FillKeepingRatio;
  stretch->initialSize = shape;
  object.AddComponent<ui::BoxCollider>()->autoResizeBoxCollider = true;
  return cover;
}

platform::Template SplashScreenTemplate::Make() {
  return platform::Template("SplashScreen", [](SceneObject& root) {
    // Built inactive, so that the splash wakes up complete.
    root.SetActive(false);
    root.AddComponent<ui::UIPanel>()->depth = PanelDepth;

    ui::UITexture* background = AddCover(*SceneObject::Create("Background", &root), PicturePath);

    SceneObject* captionObject = SceneObject::Create("LoadingTexture", &root);
    auto* caption = captionObject->AddComponent<ui::UITexture>();
    caption->depth = background->depth + 1;
    caption->pivot = ui::UIPivot::Bottom;
    // A caption already handed over gives the box its shape; the page shows it before the first frame.
    if (const auto& text = SplashScreenPageBase::LoadingTextValue; text != nullptr) {
      caption->SetDimensions(text->Width(), text->Height());
    } else {
      caption->SetDimensions(0, 0);
    }
    auto* captionSize = captionObject->AddComponent<ui::UIStretch>();
    captionSize->style = ui::UIStretch::Style::FitInternalKeepingRatio;
    captionSize->relativeSize = CaptionBox;
    auto* captionPlace = captionObject->AddComponent<ui::UIAnchor>();
    captionPlace->side = ui::UIAnchor::Side::Bottom;
    captionPlace->relativeOffset = Vector2(0.0f, CaptionAboveBottom);

    auto* page = root.AddComponent<SplashScreenPage>();
    page->Background = background;
    page->LoadingTexture = caption;
    root.SetActive(true);
  });
}

}  // namespace dots
