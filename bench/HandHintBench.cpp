// The puzzle page while the hand shows the first drag: one frame of a 30-dot
// puzzle with the drag hand playing from its first dot to its second, game
// work and draw list.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameLaunch.h"
#include "game/GameTaskDrawer.h"
#include "hints/DragHandHint.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UISprite.h"
#include "scene/HandHintTemplate.h"

namespace {

using namespace dots;
namespace fs = std::filesystem;

// A catalogue of one puzzle, a circle of `points` dots, beside the game's atlas and hand clips.
struct HintAssets {
  fs::path folder = fs::temp_directory_path() / "dots-bench-hint-assets";
  explicit HintAssets(int points) {
    fs::create_directories(folder / "UI");
    std::string text = R"([{"category": "c", "objects": [{"bg": "meadow", "name": "p", "dots": [)";
    for (int i = 0; i < points; ++i) {
      const double a = 2 * 3.14159265358979 * i / points;
      text += (i ? ", [" : "[") + std::to_string(static_cast<int>(625 + 300 * std::cos(a))) + ", " +
              std::to_string(static_cast<int>(375 + 300 * std::sin(a))) + "]";
    }
    std::ofstream(folder / "dots_1250x750.json") << text << "]}]}]";
    const fs::path assets = DOTS_ASSETS_DIR;
    for (const char* file : {"UI/Game.png", "UI/Game.png.meta"}) {
      fs::copy_file(assets / file, folder / file, fs::copy_options::overwrite_existing);
    }
    fs::copy(assets / "Animations", folder / "Animations",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  ~HintAssets() { fs::remove_all(folder); }
};

void BM_PuzzleFrameDragHint30Dots(benchmark::State& state) {
  platform::Log::SetStandardErrorEnabled(false);  // the missing pictures are reported once
  HintAssets assets(30);
  ui::UIRenderStage stage;
  platform::Engine engine;
  engine.GetScreen().SetSize(1920, 1200);
  engine.SetRenderStage(&stage);  // the draw list is built every frame, as in the game
  engine.GetResources().SetRoot(assets.folder);
  engine.GetRandom().SetSeed(1);
  // The page's own hint: the hand appears when the child has not started.
  ConnectDotsPage* page = bench::LaunchIntoPuzzle(engine, "c");
  GameTaskDrawer* drawer = page != nullptr ? page->GameTaskDrawer.Get() : nullptr;
  if (drawer == nullptr || drawer->PointsList.size() < 2 || page->Hand.Get() == nullptr) {
    state.SkipWithError("no puzzle");
    return;
  }
  for (int frame = 0; frame < 60 * 8 && !page->Hand->IsAnimating(); ++frame) engine.Frame(1.0 / 60.0);
  DragHandHint* hint = page->Hand.Get();
  platform::SceneObject* holder = page->HintHandParent.Get();
  const auto* hand = holder->GetComponentInChildren<ui::UISprite>();
  int plays = 1;
  for (int frame = 0; frame < 120 && !hand->IsVisible(); ++frame) engine.Frame(1.0 / 60.0);
  if (!hand->IsVisible()) {
    state.SkipWithError("the hand is not drawn");
    return;
  }
  for (auto _ : state) {
    if (!hint->IsAnimating()) {
      hint->Owner().SetActive(true);  // the page puts the hand away after its drag
      hint->Play();
      ++plays;
    }
    engine.Frame(1.0 / 60.0);
  }
  if (state.iterations() > 400 && plays < 2) state.SkipWithError("the hand never finished its drag");
  state.counters["plays"] = plays;
  platform::Log::SetStandardErrorEnabled(true);
}
BENCHMARK(BM_PuzzleFrameDragHint30Dots)->Unit(benchmark::kMicrosecond);

}  // namespace
