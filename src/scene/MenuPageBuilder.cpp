#include "scene/MenuPageBuilder.h"

#include <algorithm>

#include "game/MenuPage.h"
#include "navigation/UIButtonNavigateTo.h"
#include "platform/core/Screen.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "scene/PageBackground.h"

namespace dots {

using platform::SceneObject;
using platform::Vector3;

namespace {

constexpr int ButtonDepth = 10;

ui::UISprite* MakeButtonFace(SceneObject& parent, const std::shared_ptr<ui::UIAtlas>& atlas, const char* sprite,
                             float size) {
  SceneObject* object = SceneObject::Create(sprite, &parent);
  auto* face = object->AddComponent<ui::UISprite>();
  face->atlas = atlas;
  face->spriteName = sprite;
  face->depth = ButtonDepth;
  face->SetDimensions(static_cast<int>(size), static_cast<int>(size));
  object->AddComponent<ui::BoxCollider>();
  return face;
}

void NavigateOnClick(ui::UISprite& face, SceneObject* target, bool childLock) {
  auto* button = face.Owner().AddComponent<UIButtonNavigateTo>();
  button->TargetPanel = target;
  button->UseChildLock = childLock;
}

}  // namespace

MenuPageBuilder::Parts MenuPageBuilder::Build(SceneObject& root, const std::shared_ptr<ui::UIAtlas>& atlas,
                                              SceneObject* categories, SceneObject* settings, SceneObject* moreGames) {
  SceneObject* page = SceneObject::Create("Menu Page", &root);
  auto* view = page->AddComponent<ui::UIPanel>();
  PageBackground::Add(*page, *view, BackgroundPath);

  // Buttons keep their size against the reference screen, whole on any window.
  const platform::Screen& screen = platform::Screen::Current();
  const float width = static_cast<float>(screen.Width());
  const float height = static_cast<float>(screen.Height());
  const float k = std::min(width / PageBackground::ReferenceWidth, height / PageBackground::ReferenceHeight);

  // The game's name across the top, as on the title picture.
  auto* title = SceneObject::Create("Title", page)->AddComponent<ui::UITexture>();
  PageBackground::LoadWithPage(*page, *title, TitlePath);
  title->SetDimensions(static_cast<int>(TitleWidth * k), static_cast<int>(TitleHeight * k));
  title->depth = ButtonDepth;
  title->Owner().SetLocalPosition(Vector3(0.0f, height * 0.5f - (TitleTop + TitleHeight * 0.5f) * k, 0.0f));

  SceneObject* playSpace = SceneObject::Create("Play", page);
  playSpace->SetLocalPosition(Vector3(0.0f, -PlayBelowMiddle * k, 0.0f));
  playSpace->SetLocalScale(Vector3(k, k, 1.0f));
  ui::UISprite* play = MakeButtonFace(*playSpace, atlas, "next", PlayButtonSize);
  play->Owner().SetName("Play Button");
  NavigateOnClick(*play, categories, false);

  // The column stands at the right edge, its middle button on the screen's middle line.
  SceneObject* column = SceneObject::Create("Little Buttons", page);
  column->SetLocalScale(Vector3(k, k, 1.0f));
  const float right = width * 0.5f - (LittleButtonGap + LittleButtonSize * 0.5f) * k;
  const float step = LittleButtonSize + LittleButtonGap;
  column->SetLocalPosition(Vector3(right, 0.0f, 0.0f));
  ui::UISprite* preferences = MakeButtonFace(*column, atlas, "settings", LittleButtonSize);
  preferences->Owner().SetLocalPosition(Vector3(0.0f, step, 0.0f));
  NavigateOnClick(*preferences, settings, true);
  ui::UISprite* moreGamesButton = MakeButtonFace(*column, atlas, "more_games", LittleButtonSize);
  NavigateOnClick(*moreGamesButton, moreGames, false);
  ui::UISprite* rateUs = MakeButtonFace(*column, atlas, "rate_us", LittleButtonSize);
  rateUs->Owner().SetLocalPosition(Vector3(0.0f, -step, 0.0f));

  auto* menu = page->AddComponent<MenuPage>();
  menu->ButtonsContainer = column;
  menu->PreferenceButton = preferences;
  menu->MoreGamesButton = moreGamesButton;
  menu->RateUsButton = rateUs;
  return Parts{menu, &play->Owner()};
}

}  // namespace dots
