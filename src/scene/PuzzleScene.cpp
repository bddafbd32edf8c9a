#include "scene/PuzzleScene.h"

#include "game/Application.h"
#include "game/GameTaskDrawer.h"
#include "input/PointerManipulationReporter.h"
#include "platform/backend/host/DesktopHostActivity.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferencesLocation.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "promotion/MoreGamesPage.h"
#include "resources/DataFolderHelper.h"
#include "scene/Autoplay.h"
#include "scene/DotTemplate.h"
#include "scene/EntryTemplates.h"
#include "scene/PromotionTemplates.h"
#include "scene/PuzzleScreen.h"

namespace dots {

using platform::SceneObject;

namespace {

constexpr int BackgroundDepth = 0;
constexpr int PictureDepth = 2;
constexpr int MessageDepth = 100;  // above the puzzle
constexpr const char* GameAtlasPath = "UI/Game";

}  // namespace

PuzzleScreen* PuzzleScene::Build(const Options& options) {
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
  app->RateUsNotify = ApplicationBase::RateUsQueue::InitApp;  // no menu yet shows the promo queue
  PromotionTemplates::Fill(*app);
  // Store pages open in the browser; a host activity set before (a test's) stays.
  if (!platform::HostActivity::Current()) {
    platform::HostActivity::SetCurrent(std::make_shared<platform::DesktopHostActivity>(
        platform::PreferencesLocation::DataFolder(std::nullopt)));
  }
  // The entry object's tree is the UI's: pages, overlays and popups under it are drawn.
  root->AddComponent<ui::UIRoot>();
  root->AddComponent<ui::UICamera>();

  SceneObject* page = SceneObject::Create("Puzzle Page", root);
  page->AddComponent<ui::UIPanel>();
  auto* background = SceneObject::Create("Background", page)->AddComponent<ui::UITexture>();
  background->depth = BackgroundDepth;
  auto* area = SceneObject::Create("Puzzle Area", page)->AddComponent<ui::UIWidget>();
  area->depth = BackgroundDepth + 1;
  auto* picture = SceneObject::Create("Picture", &area->Owner())->AddComponent<ui::UITexture>();
  picture->depth = PictureDepth;
  picture->SetAlpha(0.0f);
  // Shown only when there is nothing to play.
  SceneObject* messageObject = SceneObject::Create("Message", page);
  auto* message = messageObject->AddComponent<ui::UILabel>();
  message->depth = MessageDepth;
  message->overflow = ui::UILabel::Overflow::ResizeHeight;
  message->alignment = ui::UILabel::Alignment::Center;
  message->color = platform::Color(0.1f, 0.1f, 0.4f);  // the dots' navy, clear on the pale screen
  messageObject->SetActive(false);

  // The touch area: a clipping panel over the puzzle area.
  SceneObject* touch = SceneObject::Create("Touch Area", page);
  auto* touchPanel = touch->AddComponent<ui::UIPanel>();
  touchPanel->clipping = ui::UIClipping::SoftClip;
  touchPanel->depth = 1;
  auto* reporter = touch->AddComponent<PointerManipulationReporter>();

  auto* drawer = SceneObject::Create("Drawer", page)->AddComponent<GameTaskDrawer>();
  drawer->BackTexture = background;
  drawer->PictureTexture = picture;
  drawer->DotTemplate = DotTemplate::Make(ui::UIAtlas::Load(GameAtlasPath));

  auto* screen = page->AddComponent<PuzzleScreen>();
  app->StartPage = screen;
  screen->StartCategory = options.category;
  screen->StartPuzzle = options.puzzle;
  screen->QuitWhenNothingToPlay = options.quitWhenNothingToPlay;
  screen->Scene = PuzzleScreen::Parts{background, area, picture, touchPanel, reporter, drawer, message};

  // Reached from the main menu once there is one.
  SceneObject* moreGames = SceneObject::Create("More Games Page", root);
  moreGames->AddComponent<ui::UIPanel>();
  moreGames->AddComponent<MoreGamesPage>();

  if (options.autoplay >= 0) {
    auto* autoplay = root->AddComponent<Autoplay>();
    autoplay->Count = options.autoplay;
    autoplay->Screen = screen;
  }
  root->SetActive(true);
  return screen;
}

}  // namespace dots
