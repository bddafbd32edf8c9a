/*
 * Checks that ModuleStarter strips the start screens from an Application and asks for no bundles
 * to run the game.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/Application.h"
#include "game/ModuleStarter.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "support/TestEngine.h"

namespace dots {
namespace {

TEST(ModuleStarter, PrepareAppTakesTheSplashAndTheLoadingPageAway) {
  testing::TestEngine t;
  platform::SceneObject* root = t.CreateObject("Entry");
  // Keeps Application from starting, so the fields still hold what is set below when PrepareApp
  // changes them.
  root->SetActive(false);  // the entry object has not started yet
  auto* app = root->AddComponent<Application>();
  // An empty builder is enough: the template counts as set, so IsSet turning false shows that
  // PrepareApp cleared it.
  const platform::Template screen("Screen", [](platform::SceneObject&) {});
  app->ShowSplashScreen = true;
  app->SplashScreenTemplate = screen;
  app->LoadingSplashScreenTemplate = screen;

  ModuleStarter().PrepareApp(*app);
  EXPECT_FALSE(app->ShowSplashScreen);
  EXPECT_FALSE(app->SplashScreenTemplate.IsSet());
  EXPECT_FALSE(app->LoadingSplashScreenTemplate.IsSet());
}

TEST(ModuleStarter, TheGameNeedsNoBundles) {
  const nlohmann::json parameters{{"values", "numbers"}};
  ModuleStarter starter;
  starter.StartModule("dots", "cat", parameters);
  EXPECT_TRUE(starter.GetModuleBundles("dots", "cat", parameters).empty());
}

}  // namespace
}  // namespace dots
