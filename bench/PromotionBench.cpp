// The promotions' data and page: reading the shipped app catalogue, and
// building the more-games view from it (catalogue read included) as the
// page does before its first frame.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

#include "layout/SceneObjectExtendetMethods.h"
#include "platform/assets/Texture.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "promotion/UIMoreGames.h"
#include "promotion/catalogue/AppData.h"
#include "resources/ResourcesLoaderDefault.h"
#include "scene/PromotionTemplates.h"
#include "shell/application/ApplicationBase.h"

namespace {

using namespace dots;

// Names this app and build; never woken.
class BenchEntry final : public ApplicationBase {};

void BM_AppsDataRead(benchmark::State& state) {
  platform::Log::SetStandardErrorEnabled(false);
  platform::Engine engine;
  engine.GetResources().SetRoot(DOTS_ASSETS_DIR);
  for (auto _ : state) {
    AppData::AllAppsData.clear();
    AppData::ReadAddsData();
    benchmark::DoNotOptimize(AppData::AllAppsData.data());
  }
  if (AppData::AllAppsData.empty()) state.SkipWithError("the catalogue did not read");
}
BENCHMARK(BM_AppsDataRead)->Unit(benchmark::kMillisecond);

// An engine with the entry object of app "dots" in build "googlePlayFull".
struct Game {
  platform::Engine engine;
  platform::SceneObject* page = nullptr;
  Game() {
    engine.GetScreen().SetSize(1920, 1200);
    engine.GetResources().SetRoot(DOTS_ASSETS_DIR);
    platform::SceneObject* entryObject = platform::SceneObject::Create("Entry");
    entryObject->SetActive(false);
    auto* entry = entryObject->AddComponent<BenchEntry>();
    entry->ShortName = "dots";
    entry->BuildName = "googlePlayFull";
    EntryPointBase::Current = platform::Ref<EntryPointBase>(entry);
    EntryPointBase::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
    page = platform::SceneObject::Create("More Games Page");
  }
  // The view made and filled, the catalogue read first.
  UIMoreGames* Build(const platform::Template& view) {
    AppData::AllAppsData.clear();
    platform::SceneObject* made = SceneObjectExtendetMethods::AddChild(page, view, false);
    auto* games = made->GetComponent<UIMoreGames>();
    games->Init(true);
    return games;
  }
};

// Again and again: the pictures are in the store after the first time.
void BM_MoreGamesPageBuild(benchmark::State& state) {
  platform::Log::SetStandardErrorEnabled(false);
  Game game;
  const platform::Template view = PromotionTemplates::MakeMoreGames();
  for (auto _ : state) {
    UIMoreGames* games = game.Build(view);
    benchmark::DoNotOptimize(games->ItemsList->ChildCount());
    state.PauseTiming();
    SceneObjectExtendetMethods::Destroy(&games->Owner());
    game.engine.Frame(1.0 / 60.0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MoreGamesPageBuild)->Unit(benchmark::kMillisecond);

// The first time in a run, the pictures decoded too. Argument 0: all of them
// on the main thread, in a bare engine. 1: as in the game's window, where the
// scene holds the button and popup atlases already and pictures of a
// megapixel or more (the icon atlas) are decoded off the main thread. 2: as
// in a headless game: the atlases held, the icons decoded at once.
void BM_MoreGamesPageFirstBuild(benchmark::State& state) {
  platform::Log::SetStandardErrorEnabled(false);
  const bool asInTheGame = state.range(0) >= 1;
  const bool deferred = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Game game;
      std::shared_ptr<platform::Texture> held[2];
      if (deferred) game.engine.GetResources().SetDeferredDecodePixels(std::size_t{1} << 20);
      if (asInTheGame) {
        held[0] = game.engine.GetResources().LoadTexture(PromotionTemplates::GameAtlas);
        held[1] = game.engine.GetResources().LoadTexture("UI/PopUp");
      }
      const platform::Template view = PromotionTemplates::MakeMoreGames();
      state.ResumeTiming();
      benchmark::DoNotOptimize(game.Build(view)->ItemsList->ChildCount());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MoreGamesPageFirstBuild)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
