// One frame while two full pages slide past each other: the puzzle page (its
// background, picture, dots and captions) and a page of the same weight (a
// full-screen background and 30 captioned dots). Game work and the draw
// list's building together; the budget is 400 us. The slide runs all the
// time: forward, then back, then forward again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "GameLaunch.h"
#include "game/Application.h"
#include "navigation/NavigationController.h"
#include "navigation/PageBase.h"
#include "platform/assets/Texture.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "resources/ResourcesLoaderBase.h"

namespace {

using namespace dots;
using platform::SceneObject;

PageBase* SecondPage(SceneObject& entry) {
  SceneObject* object = SceneObject::Create("Second Page", &entry);
  object->AddComponent<ui::UIPanel>();
  auto* page = object->AddComponent<PageBase>();
  auto* background = SceneObject::Create("Background", object)->AddComponent<ui::UITexture>();
  background->mainTexture =
      EntryPointBase::ResourcesLoader->Load<platform::Texture>("Images/Backgrounds/sea_bg_1920x1200");
  background->SetDimensions(1920, 1200);
  const auto atlas = ui::UIAtlas::Load("UI/Game");
  for (int i = 0; i < 30; ++i) {
    SceneObject* dot = SceneObject::Create("Dot " + std::to_string(i), object);
    dot->SetLocalPosition({-800.0f + 55.0f * i, (i % 5) * 120.0f - 240.0f, 0.0f});
    auto* sprite = dot->AddComponent<ui::UISprite>();
    sprite->atlas = atlas;
    sprite->spriteName = "dot";
    sprite->SetDimensions(90, 90);
    auto* caption = SceneObject::Create("Caption", dot)->AddComponent<ui::UILabel>();
    caption->text = std::to_string(i + 1);
    caption->fontSize = 40;
    caption->depth = 1;
  }
  object->SetActive(false);
  return page;
}

void BM_SlideFrameBetweenTwoFullPages(benchmark::State& state) {
  platform::Log::SetStandardErrorEnabled(false);
  ui::UIRenderStage stage;
  platform::Engine engine;
  engine.GetScreen().SetSize(1920, 1200);
  engine.GetResources().SetRoot(DOTS_ASSETS_DIR);
  engine.SetRenderStage(&stage);  // the draw list is built every frame, as in the game
  engine.GetRandom().SetSeed(1);
  ConnectDotsPage* puzzle = bench::LaunchIntoPuzzle(engine, "animals", "elephant");
  if (puzzle == nullptr) {
    state.SkipWithError("the puzzle page did not appear");
    return;
  }
  PageBase* second = SecondPage(*puzzle->Owner().Parent());
  auto& controller = static_cast<NavigationController&>(*EntryPointBase::NavigationController);
  bool forward = true;
  int mostQuads = 0;
  for (auto _ : state) {
    if (!controller.IsNavigationRan) {
      // Entering a page (the puzzle page reads its puzzle and decodes its two
      // pictures) is not a frame of the slide: BM_PuzzleAtTheDotLimitEntered measures it.
      state.PauseTiming();
      if (forward) {
        controller.NavitageTo(second);
      } else {
        controller.GoBack();
      }
      forward = !forward;
      engine.Frame(1.0 / 60.0);
      state.ResumeTiming();
    }
    engine.Frame(1.0 / 60.0);
    mostQuads = std::max(mostQuads, stage.LastStats().quads);
  }
  state.counters["quads"] = mostQuads;
  engine.SetRenderStage(nullptr);
  platform::Log::SetStandardErrorEnabled(true);
}
BENCHMARK(BM_SlideFrameBetweenTwoFullPages)->Unit(benchmark::kMicrosecond);

}  // namespace
