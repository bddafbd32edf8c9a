/*
 * Builds the main menu page: background, title, play button and a column of three small buttons,
 * then hands the column and its buttons to MenuPage. Objects are created at reference size, and a
 * ScreenLayout callback places and scales them for the actual window. Navigation targets come from
 * the caller and are only stored on the buttons.
 */
#include "scene/MenuPageBuilder.h"

#include <algorithm>

#include "game/MenuPage.h"
#include "navigation/UIButtonNavigateTo.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "scene/PageBackground.h"
#include "scene/ScreenLayout.h"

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

// The lock is chosen per button: in Build only the settings button asks for it.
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

  // The game's name across the top, as on the title picture.
  auto* title = SceneObject::Create("Title", page)->AddComponent<ui::UITexture>();
  PageBackground::LoadWithPage(*page, *title, TitlePath);
  title->depth = ButtonDepth;

  // The layout moves and scales this holder, so the button's own transform is left alone by it.
  SceneObject* playSpace = SceneObject::Create("Play", page);
  ui::UISprite* play = MakeButtonFace(*playSpace, atlas, "next", PlayButtonSize);
  play->Owner().SetName("Play Button");
  NavigateOnClick(*play, categories, false);

  // The column stands at the right edge, its middle button on the screen's middle line. The page
  // itself moves the column inside its place when buttons are hidden.
  SceneObject* columnPlace = SceneObject::Create("Little Buttons Place", page);
  SceneObject* column = SceneObject::Create("Little Buttons", columnPlace);
  // 150 + 28 = 178, so the buttons stand at y = 178, 0 and -178 within the column.
  const float step = LittleButtonSize + LittleButtonGap;
  ui::UISprite* preferences = MakeButtonFace(*column, atlas, "settings", LittleButtonSize);
  preferences->Owner().SetLocalPosition(Vector3(0.0f, step, 0.0f));
  NavigateOnClick(*preferences, settings, true);
  ui::UISprite* moreGamesButton = MakeButtonFace(*column, atlas, "more_games", LittleButtonSize);
  NavigateOnClick(*moreGamesButton, moreGames, false);
  // Gets no navigation here, unlike the other two; it is only passed to the page.
  ui::UISprite* rateUs = MakeButtonFace(*column, atlas, "rate_us", LittleButtonSize);
  rateUs->Owner().SetLocalPosition(Vector3(0.0f, -step, 0.0f));

  // Sizes follow the reference screen, whole on any window, and follow the window when it changes.
  platform::Ref<ui::UITexture> titleRef(title);
  platform::Ref<SceneObject> playRef(playSpace);
  platform::Ref<SceneObject> placeRef(columnPlace);
  // The callback holds Refs and checks each one, so a part that is gone is skipped while the
  // others are still laid out.
  page->AddComponent<ScreenLayout>()->Layout = [titleRef, playRef, placeRef](float width, float height) {
    // The smaller ratio wins, so the reference layout fits both ways. A 960 x 800 window gives
    // min(0.5, 0.667) = 0.5: the title becomes 450 x 175 with its centre at y = 400 - 215 * 0.5 =
    // 292.5, leaving 20 above it, half of TitleTop.
    const float k = std::min(width / PageBackground::ReferenceWidth, height / PageBackground::ReferenceHeight);
    if (ui::UITexture* name = titleRef.Get()) {
      name->SetDimensions(static_cast<int>(TitleWidth * k), static_cast<int>(TitleHeight * k));
      name->Owner().SetLocalPosition(Vector3(0.0f, height * 0.5f - (TitleTop + TitleHeight * 0.5f) * k, 0.0f));
    }
    if (SceneObject* button = playRef.Get()) {
      button->SetLocalPosition(Vector3(0.0f, -PlayBelowMiddle * k, 0.0f));
      button->SetLocalScale(Vector3(k, k, 1.0f));
    }
    if (SceneObject* place = placeRef.Get()) {
      // Keeps one gap between the column and the right edge: at 1920 wide the centre is at 960 -
      // 103 = 857, and a button ends at 932, 28 short of 960.
      place->SetLocalPosition(Vector3(width * 0.5f - (LittleButtonGap + LittleButtonSize * 0.5f) * k, 0.0f, 0.0f));
      place->SetLocalScale(Vector3(k, k, 1.0f));
    }
  };

  auto* menu = page->AddComponent<MenuPage>();
  menu->ButtonsContainer = column;
  menu->PreferenceButton = preferences;
  menu->MoreGamesButton = moreGamesButton;
  menu->RateUsButton = rateUs;
  return Parts{menu, &play->Owner()};
}

}  // namespace dots
