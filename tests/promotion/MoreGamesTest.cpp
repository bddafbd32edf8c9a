// The more-games page: its rows from the catalogue, the host app's button,
// the store links behind the two-second hold, its event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/ui/CanvasImage.h"
#include "platform/ui/EventSystem.h"
#include "promotion/CatalogueFixture.h"
#include "promotion/MoreGamesScene.h"
#include "promotion/UIMoreGamesItem.h"

namespace dots::promotion::testing {
namespace {

using platform::LogLevel;
using platform::SceneObject;

std::vector<std::string> RowNames(const SceneObject& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.ChildCount(); ++i) names.push_back(list.GetChild(i)->Name());
  return names;
}

// dots: two related apps, three other apps; one icon no sprite has; no host app.
constexpr std::string_view FiveApps = R"({
  "buldsRelations": [{"full": "googlePlayFull", "free": "googlePlayFree", "platform": "android",
                      "storeName": "Google Play"}],
  "apps": [
    {"shortName": "dots", "default": {"name": "Dots", "icon": "dots", "relatedApps": ["abc", "counting"],
                                      "otherApps": ["colors", "shapes", "mystery"]},
     "googlePlayFull": {"id": "com.maker.dots"}},
    {"shortName": "abc", "default": {"name": "ABC", "icon": "abc"}, "googlePlayFree": {"id": "com.maker.abc"}},
    {"shortName": "counting", "default": {"name": "Counting", "icon": "counting"},
     "googlePlayFull": {"id": "com.maker.counting"}},
    {"shortName": "colors", "default": {"name": "Colors", "icon": "colors"},
     "googlePlayFull": {"id": "com.maker.colors"}},
    {"shortName": "shapes", "default": {"name": "Shapes", "icon": "shapes"},
     "googlePlayFull": {"id": "com.maker.shapes"}},
    {"shortName": "mystery", "default": {"name": "Mystery", "icon": "no_such_icon"},
     "googlePlayFull": {"id": "com.maker.mystery"}}
  ]
})";

TEST(MoreGames, ListsTheRelatedThenTheOtherAppsWithOneFreePlaceBetween) {
  MoreGamesScene scene{std::string(FiveApps)};
  scene.OpenMoreGames();
  UIMoreGames* view = scene.moreGames->View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(RowNames(*view->ItemsList), (std::vector<std::string>{"Item 1", "Item 2", "Item 4", "Item 5", "Item 6"}));
  // Related apps first, in the catalogue's order.
  EXPECT_EQ(scene.Row("Item 1")->GetComponent<UIMoreGamesItem>()->Link(), "com.maker.abc");
  EXPECT_EQ(scene.Row("Item 6")->GetComponent<UIMoreGamesItem>()->Link(), "com.maker.mystery");
  // The free place is an empty cell: item 4 is two cells on from item 2.
  const platform::Vector2 first = MoreGamesScene::Centre(*scene.Row("Item 1"));
  const platform::Vector2 second = MoreGamesScene::Centre(*scene.Row("Item 2"));
  const platform::Vector2 fourth = MoreGamesScene::Centre(*scene.Row("Item 4"));
  EXPECT_FLOAT_EQ(fourth.x - second.x, 2 * (second.x - first.x));
  EXPECT_FLOAT_EQ(fourth.y, first.y);
  // Without the host app in the catalogue its button stays as the template made it: hidden.
  EXPECT_FALSE(view->VanteloButton->Owner().ActiveSelf());
}

TEST(MoreGames, AnIconWithoutItsSpriteIsEmptyButTheRowStillLinks) {
  MoreGamesScene scene{std::string(FiveApps)};
  scene.OpenMoreGames();
  const auto* mystery = scene.Row("Item 6")->GetComponent<UIMoreGamesItem>();
  EXPECT_EQ(mystery->Icon->sprite, nullptr);
  EXPECT_EQ(mystery->Icon->Owner().Name(), "no_such_icon");
  const auto* colors = scene.Row("Item 4")->GetComponent<UIMoreGamesItem>();
  ASSERT_NE(colors->Icon->sprite, nullptr);
  EXPECT_EQ(colors->Icon->sprite->Name(), "colors");
  scene.Hold(*scene.Row("Item 6"), 2.1);
  EXPECT_EQ(scene.opened, std::vector<std::string>{"https://apps.dots-game.org/google-play/com.maker.mystery"});
}

TEST(MoreGames, ATapOpensNothingAndATwoSecondHoldOpensOneHttpsPage) {
  MoreGamesScene scene;  // the shipped catalogue
  scene.OpenMoreGames();
  SceneObject* row = scene.Row("Item 1");
  ASSERT_NE(row, nullptr);
  scene.Hold(*row, 0.1);
  scene.Hold(*row, 1.8);
  EXPECT_TRUE(scene.opened.empty()) << "a tap and a short hold";
  // Sliding off the row during the hold cancels it too.
  scene.t.TouchDown(0, MoreGamesScene::Centre(*row));
  scene.t.StepSeconds(1.0);
  scene.t.TouchMove(0, {5.0f, 5.0f});
  scene.t.StepSeconds(1.5);
  scene.t.TouchUp(0, {5.0f, 5.0f});
  scene.t.Step(2);
  EXPECT_TRUE(scene.opened.empty());
  scene.Hold(*row, 2.1);
  ASSERT_EQ(scene.opened.size(), 1u);
  EXPECT_EQ(scene.opened[0], "https://apps.dots-game.org/google-play/com.littleowl.counting");
}

TEST(MoreGames, TheHostAppsButtonOpensItsPageAfterTheHold) {
  MoreGamesScene scene;
  scene.OpenMoreGames();
  UIMoreGamesItem* host = scene.moreGames->View()->VanteloButton.Get();
  ASSERT_TRUE(host->Owner().ActiveInHierarchy());
  EXPECT_TRUE(scene.t.HasLog(LogLevel::Info, "Showing vantelo"));
  EXPECT_EQ(host->Link(), "com.littleowl.vantelo");
  scene.Hold(host->Owner(), 2.1);
  EXPECT_EQ(scene.opened, std::vector<std::string>{"https://apps.dots-game.org/google-play/com.littleowl.vantelo"});
}

TEST(MoreGames, ItsOwnEventSystemWakesOnlyWhereTheSceneHasNone) {
  {
    MoreGamesScene scene;
    scene.OpenMoreGames();
    EXPECT_TRUE(scene.moreGames->View()->ReserveEventSystem->ActiveSelf());
    // Leaving the page puts the view and its event system away.
    scene.controller().GoBack();
    scene.t.StepSeconds(1.5);
    EXPECT_FALSE(scene.moreGames->View()->Owner().ActiveSelf());
    EXPECT_EQ(ui::EventSystem::current, nullptr);
  }
  MoreGamesScene scene;
  scene.t.CreateObject("Scene Events")->AddComponent<ui::EventSystem>();
  scene.OpenMoreGames();
  EXPECT_FALSE(scene.moreGames->View()->ReserveEventSystem->ActiveSelf());
  ASSERT_NE(scene.Row("Item 1"), nullptr);
  scene.Hold(*scene.Row("Item 1"), 2.1);
  EXPECT_EQ(scene.opened.size(), 1u) << "the scene's event system serves the view";
}

TEST(MoreGames, TheBackKeyGoesBackThroughTheLoadingPage) {
  MoreGamesScene scene;
  scene.OpenMoreGames();
  scene.t.PressBack();
  scene.t.Step(2);
  ASSERT_NE(EntryPointBase::Loading.Get(), nullptr);
  // The way back is behind the loading page (this scene draws nothing, so the cut waits there).
  EXPECT_TRUE(EntryPointBase::Loading->ActiveSelf());
  EXPECT_EQ(scene.controller().ActivPage(), scene.start);
  EXPECT_FALSE(scene.t.engine().GetApplication().QuitRequested());
}

}  // namespace
}  // namespace dots::promotion::testing
