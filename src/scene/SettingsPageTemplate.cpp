/*
 * Assembles the settings page in code: a stretched backdrop, a panel of its own for the home
 * button, and last the SettingsPage component, which is returned. The list of settings is not
 * built here; Build only makes sure that the app has a template for it.
 */
#include "scene/SettingsPageTemplate.h"

#include "game/SettingsPage.h"
#include "navigation/UIButtonGoBack.h"
#include "platform/assets/ResourceStore.h"
#include "platform/assets/Texture.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Color.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIPlaySound.h"
#include "platform/ui/UIStretch.h"
#include "platform/ui/UITexture.h"
#include "scene/CornerButton.h"
#include "settings/controls/SettingsTemplates.h"
#include "shell/application/ApplicationBase.h"

namespace dots {

using platform::SceneObject;

namespace {

constexpr const char* GameAtlasPath = "UI/Game";
// Above the list, whose background takes drags over the whole screen.
constexpr int ButtonsDepth = 5;
// The sky of the game's pictures, paled, so that the list's column stands out.
constexpr platform::Color Backdrop{0.86f, 0.93f, 0.98f};

void AddBackdrop(SceneObject& page) {
  // One pixel is enough for a single colour at any size. The 1920 x 1200 below is just a starting
  // size, which the stretch replaces.
  auto plain = platform::Texture::Create("SettingsBackdrop", 1, 1);
  plain->SetPixel(0, 0, Backdrop);
  plain->SetWrapMode(platform::WrapMode::Clamp);
  auto* backdrop = SceneObject::Create("Backdrop", &page)->AddComponent<ui::UITexture>();
  backdrop->mainTexture = plain;
  backdrop->SetDimensions(1920, 1200);
  // The whole screen, whatever its size.
  auto* stretch = backdrop->Owner().AddComponent<ui::UIStretch>();
  stretch->style = ui::UIStretch::Style::Both;
}

}  // namespace

SettingsPage* SettingsPageTemplate::Build(SceneObject& root, ApplicationBase& app) {
  // A template that the app already has is kept.
  if (!app.SettingsTemplate) app.SettingsTemplate = SettingsTemplates::MakeList();

  SceneObject* page = SceneObject::Create("Settings Page", &root);
  page->AddComponent<ui::UIPanel>();
  AddBackdrop(*page);

  SceneObject* buttons = SceneObject::Create("Buttons", page);
  buttons->AddComponent<ui::UIPanel>()->depth = ButtonsDepth;
  SceneObject* home = CornerButton::Make(*buttons, ui::UIAtlas::Load(GameAtlasPath), "home", Position::LeftTop);
  home->AddComponent<UIButtonGoBack>();
  // The sound is optional: without the clip the button still goes back, silently.
  if (auto click = platform::ResourceStore::Current().LoadAudioClip(SettingsTemplates::ClickSound)) {
    home->AddComponent<ui::UIPlaySound>()->audioClip = click;
  }
  // Added last, when the backdrop and the button are already in the tree.
  return page->AddComponent<SettingsPage>();
}

}  // namespace dots
