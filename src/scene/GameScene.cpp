#include "scene/GameScene.h"

#include <algorithm>

#include "game/Application.h"
#include "game/CategoriesMenuPage.h"
#include "game/ConnectDotsPage.h"
#include "game/MenuPage.h"
#include "game/SettingsPage.h"
#include "platform/backend/host/DesktopHostActivity.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/prefs/PreferencesLocation.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "promotion/MoreGamesPage.h"
#include "promotion/PromotionsHelper.h"
#include "resources/DataFolderHelper.h"
#include "scene/Autoplay.h"
#include "scene/CategoriesPageBuilder.h"
#include "scene/EntryTemplates.h"
#include "scene/ExerciseHost.h"
#include "scene/GameStarter.h"
#include "scene/MenuPageBuilder.h"
#include "scene/PromotionTemplates.h"
#include "scene/PuzzlePageBuilder.h"
#include "scene/SettingsPageTemplate.h"
#include "settings/localizer/GameLanguages.h"

namespace dots {

using platform::SceneObject;

namespace {

constexpr int MessageDepth = 100;  // above the menu
constexpr const char* GameAtlasPath = "UI/Game";

ui::UILabel* MakeMessage(SceneObject& page) {
  SceneObject* object = SceneObject::Create("Message", &page);
  auto* message = object->AddComponent<ui::UILabel>();
  message->depth = MessageDepth;
  message->overflow = ui::UILabel::Overflow::ResizeHeight;
  message->alignment = ui::UILabel::Alignment::Center;
  message->color = platform::Color(0.1f, 0.1f, 0.4f);  // the dots' navy, clear on the pale screen
  // Large enough to read from a step away, and wrapped inside the window.
  const platform::Screen& screen = platform::Screen::Current();
  message->fontSize = std::max(16, screen.Height() / 16);
  message->SetDimensions(std::max(1, screen.Width() * 8 / 10), message->height);
  object->SetActive(false);
  return message;
}

}  // namespace

GameScene::Pages GameScene::Build(const Options& options) {
  // Built inactive, as a stored scene is loaded: everything is in place
  // before the entry object wakes, hides the pages and starts the app.
  SceneObject* root = SceneObject::Create("Dots");
  root->SetActive(false);
  // Before the entry object, which makes the data-folder loader as it wakes, and that looks for it.
  if (options.loadType == EntryPointBase::ResourcesLoadType::DataFolder) root->AddComponent<DataFolderHelper>();
  auto* app = root->AddComponent<Application>();
  EntryTemplates::Fill(*app);
  app->ShowSplashScreen = options.splash;
  app->LoadType = options.loadType;
  // The game as the app catalogue knows it, and what it offers parents.
  app->ShortName = "dots";
  app->BuildName = "googlePlayFull";
  app->ShowVanteloPromo = true;
  app->ShowPromotion = true;
  app->Promos = {"vantelo", "colors", "counting"};
  app->RateUsNotify = ApplicationBase::RateUsQueue::Promo;  // shown when the category menu has appeared
  PromotionTemplates::Fill(*app);
  // Store pages open in the browser; a host activity set before (a test's) stays.
  if (!platform::HostActivity::Current()) {
    platform::HostActivity::SetCurrent(
        std::make_shared<platform::DesktopHostActivity>(platform::PreferencesLocation::DataFolder(std::nullopt)));
  }
  // The entry object's tree is the UI's: pages, overlays and popups under it are drawn.
  root->AddComponent<ui::UIRoot>();
  root->AddComponent<ui::UICamera>();
  // The game speaks the device's language: its voices and its labels.
  GameLanguages::Attach(*root);

  Pages pages;
  const auto atlas = ui::UIAtlas::Load(GameAtlasPath);
  pages.puzzle = PuzzlePageBuilder::Build(*root, *app, atlas).page;
  pages.categories = CategoriesPageBuilder::Build(*root, *pages.puzzle, atlas);

  SceneObject* moreGames = SceneObject::Create("More Games Page", root);
  moreGames->AddComponent<ui::UIPanel>();
  pages.moreGames = moreGames->AddComponent<MoreGamesPage>();

  pages.settings = SettingsPageTemplate::Build(*root, *app);

  const MenuPageBuilder::Parts menu =
      MenuPageBuilder::Build(*root, atlas, &pages.categories->Owner(), &pages.settings->Owner(), moreGames);
  pages.menu = menu.page;
  pages.play = menu.play;
  MenuPage::RateThisApp = [] { PromotionsHelper::RateThisApp(); };
  app->StartPage = pages.menu;

  auto* starter = root->AddComponent<GameStarter>();
  starter->StartCategory = options.exercise ? std::string() : options.category;
  starter->StartPuzzle = options.exercise ? std::string() : options.puzzle;
  starter->QuitWhenNothingToPlay = options.quitWhenNothingToPlay;
  starter->PuzzlePage = pages.puzzle;
  starter->Message = MakeMessage(pages.menu->Owner());
  pages.starter = starter;

  if (options.autoplay >= 0) {
    auto* autoplay = root->AddComponent<Autoplay>();
    autoplay->Count = options.exercise ? 1 : options.autoplay;  // an exercise is one puzzle, without next
    autoplay->Menu = pages.menu;
    autoplay->PlayButton = pages.play;
    autoplay->Categories = pages.categories;
    autoplay->Puzzle = pages.puzzle;
  }
  if (options.exercise) {
    pages.exercise = &ExerciseHost::Attach(*app, *pages.puzzle, options.exercise->task, options.exercise->values,
                                           options.exercise->lines);
  }
  root->SetActive(true);
  return pages;
}

}  // namespace dots
