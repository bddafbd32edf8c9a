// The puzzle at work: one frame of a 30-dot puzzle in progress with a finger
// down, and reading the catalogue (once whole, and at a category's entry).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameLaunch.h"
#include "game/CategoryModel.h"
#include "game/DotsTasksManager.h"
#include "game/GameTaskDrawer.h"
#include "game/PuzzleCatalogue.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/InputEvent.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "resources/ResourcesLoaderDefault.h"
#include "shell/EntryPointBase.h"

namespace {

using namespace dots;
using platform::Vector2;

// `categories` categories of `puzzles` puzzles, each a circle of `points` dots.
std::string Catalogue(int categories, int puzzles, int points) {
  std::string text = "[";
  for (int c = 0; c < categories; ++c) {
    text += (c ? ",\n" : "") + std::string("{\"category\": \"c") + std::to_string(c) + "\", \"objects\": [";
    for (int p = 0; p < puzzles; ++p) {
      text +=
          (p ? ", " : "") + std::string("{\"bg\": \"meadow\", \"name\": \"p") + std::to_string(p) + "\", \"dots\": [";
      for (int i = 0; i < points; ++i) {
        const double a = 2 * 3.14159265358979 * i / points;
        text += (i ? ", [" : "[") + std::to_string(static_cast<int>(625 + 300 * std::cos(a))) + ", " +
                std::to_string(static_cast<int>(375 + 300 * std::sin(a))) + "]";
      }
      text += "]}";
    }
    text += "]}";
  }
  return text + "]";
}

struct Assets {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "dots-bench-assets";
  explicit Assets(const std::string& catalogue) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "dots_1250x750.json") << catalogue;
  }
  ~Assets() { std::filesystem::remove_all(folder); }
};

// A 30-dot puzzle with 15 dots connected and the finger still down, moving
// between two points away from the next dot.
void BM_PuzzleFrameFingerDown30Dots(benchmark::State& state) {
  platform::Log::SetStandardErrorEnabled(false);  // the missing pictures are reported once
  Assets assets(Catalogue(1, 1, 30));
  ui::UIRenderStage stage;
  platform::Engine engine;
  engine.GetScreen().SetSize(1920, 1200);
  engine.SetRenderStage(&stage);  // the draw list is built every frame, as in the game
  engine.GetResources().SetRoot(assets.folder);
  engine.GetRandom().SetSeed(1);
  ConnectDotsPage* page = bench::LaunchIntoPuzzle(engine, "c0");
  if (page == nullptr) {
    state.SkipWithError("the puzzle page did not appear");
    return;
  }
  GameTaskDrawer* drawer = page->GameTaskDrawer.Get();
  auto finger = [&](platform::FingerAction action, std::size_t dot) {
    const Vector2 at = ui::UIRoot::WorldToScreenPoint(drawer->PointsList[dot]->Owner().Position());
    engine.GetInput().Push(platform::FingerInput{0, action, at});
    engine.Frame(1.0 / 60.0);
  };
  finger(platform::FingerAction::Down, 0);
  for (std::size_t i = 1; i < 15; ++i) finger(platform::FingerAction::Move, i);
  if (drawer->IndexOfLastClickedDot != 14) state.SkipWithError("the dots were not connected");
  const Vector2 a = ui::UIRoot::WorldToScreenPoint(drawer->PointsList[20]->Owner().Position());
  const Vector2 b = ui::UIRoot::WorldToScreenPoint(drawer->PointsList[25]->Owner().Position());
  bool flip = false;
  for (auto _ : state) {
    engine.GetInput().Push(platform::FingerInput{0, platform::FingerAction::Move, flip ? a : b});
    flip = !flip;
    engine.Frame(1.0 / 60.0);
  }
  platform::Log::SetStandardErrorEnabled(true);
}
BENCHMARK(BM_PuzzleFrameFingerDown30Dots)->Unit(benchmark::kMicrosecond);

// The main catalogue read and parsed, and every puzzle's model built.
std::vector<TaskModel> ReadEveryPuzzle() {
  std::vector<TaskModel> tasks;
  if (const auto root = PuzzleCatalogue::Load(PuzzleCatalogue::MainPath)) {
    for (const auto& category : PuzzleCatalogue::Categories(*root, PuzzleCatalogue::MainPath)) {
      PuzzleCatalogue::AppendTasks(category, category.name, PuzzleCatalogue::MainPath, tasks);
    }
  }
  return tasks;
}

// Reading a catalogue of 200 puzzles (20 categories, 10 puzzles of 20 dots):
// the file read and parsed once, and every puzzle's model built.
void BM_CatalogueRead200Puzzles(benchmark::State& state) {
  Assets assets(Catalogue(20, 10, 20));
  platform::Engine engine;
  engine.GetResources().SetRoot(assets.folder);
  EntryPointBase::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
  for (auto _ : state) {
    const std::vector<TaskModel> tasks = ReadEveryPuzzle();
    if (tasks.size() != 200) state.SkipWithError("not 200 puzzles");
    benchmark::DoNotOptimize(tasks);
  }
}
BENCHMARK(BM_CatalogueRead200Puzzles)->Unit(benchmark::kMillisecond);

// What entering a category costs with that catalogue: GetTasks reads it again.
void BM_CategoryEntry200Puzzles(benchmark::State& state) {
  Assets assets(Catalogue(20, 10, 20));
  platform::Engine engine;
  engine.GetResources().SetRoot(assets.folder);
  EntryPointBase::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
  DotsTasksManager manager;
  const auto category = manager.GetCategory("c7");
  for (auto _ : state) benchmark::DoNotOptimize(manager.GetTasks(*category));
}
BENCHMARK(BM_CategoryEntry200Puzzles)->Unit(benchmark::kMillisecond);

// Entering a puzzle at the dot limit from the menu: the category's puzzles
// read, the dots made and the first frame of the slide drawn.
void BM_PuzzleAtTheDotLimitEntered(benchmark::State& state) {
  platform::Log::SetStandardErrorEnabled(false);  // the missing pictures are reported once
  Assets assets(Catalogue(1, 1, static_cast<int>(PuzzleCatalogue::MaxDotsPerPuzzle)));
  for (auto _ : state) {
    state.PauseTiming();
    {
      ui::UIRenderStage stage;
      platform::Engine engine;
      engine.GetScreen().SetSize(1920, 1200);
      engine.SetRenderStage(&stage);
      engine.GetResources().SetRoot(assets.folder);
      const GameScene::Pages pages = GameScene::Build({});
      for (int frame = 0; frame < 600 && !NavigationController::IsShown(pages.menu); ++frame) engine.Frame(1.0 / 60);
      state.ResumeTiming();
      EntryPointBase::NavigationController->NavitageTo(pages.puzzle->GetLink(), std::any(std::string("c0")));
      engine.Frame(1.0 / 60.0);
      if (pages.puzzle->GameTaskDrawer->PointsList.size() != PuzzleCatalogue::MaxDotsPerPuzzle) {
        state.SkipWithError("dots missing");
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  platform::Log::SetStandardErrorEnabled(true);
}
BENCHMARK(BM_PuzzleAtTheDotLimitEntered)->Unit(benchmark::kMillisecond);

// The largest catalogue of full puzzles a text asset may hold (300 puzzles of
// 1000 dots, about 3.6 MB), read and every puzzle's model built.
void BM_CatalogueReadLargestFullPuzzles(benchmark::State& state) {
  const std::string catalogue = Catalogue(10, 30, static_cast<int>(PuzzleCatalogue::MaxDotsPerPuzzle));
  if (catalogue.size() > platform::ResourceStore::MaxTextBytes) state.SkipWithError("above the text limit");
  Assets assets(catalogue);
  platform::Engine engine;
  engine.GetResources().SetRoot(assets.folder);
  EntryPointBase::ResourcesLoader = std::make_shared<ResourcesLoaderDefault>();
  for (auto _ : state) {
    const std::vector<TaskModel> tasks = ReadEveryPuzzle();
    if (tasks.size() != 300) state.SkipWithError("not 300 puzzles");
    benchmark::DoNotOptimize(tasks);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * catalogue.size()));
}
BENCHMARK(BM_CatalogueReadLargestFullPuzzles)->Unit(benchmark::kMillisecond);

}  // namespace
