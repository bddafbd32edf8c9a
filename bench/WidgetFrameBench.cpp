// One frame of a page of widgets: a text popup open over it, the lockable
// settings button held with its countdown balloon, and a 20-star progress
// bar filling. Game work (the frame's hooks, storyboards and routines) and
// the draw list's building are measured apart; together they should stay
// under 300 us. The moment is frozen (time scale 0) so every frame is alike.
#include <benchmark/benchmark.h>

#include "layout/SceneObjectExtendetMethods.h"
#include "game/Application.h"
#include "platform/core/InputEvent.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "scene/WidgetPage.h"
#include "widgets/ProgressBar.h"
#include "widgets/TextPopUp.h"
#include "widgets/UIButtonLockable.h"

namespace {

using namespace dots;

struct HeldPage {
  platform::Engine engine;
  ui::UIRenderStage stage;
  WidgetPage::Parts page;

  HeldPage() {
    platform::Log::SetStandardErrorEnabled(false);
    engine.GetScreen().SetSize(1920, 1200);
    engine.GetResources().SetRoot(DOTS_ASSETS_DIR);
    engine.SetRenderStage(&stage);
    page = WidgetPage::Build(/*live=*/false);
    ProgressBar* bar = page.progress.Get();
    bar->ItemsCount = 19;  // 20 stars, fitted between the top buttons
    const float fit = 0.6f * 1920.0f / ((19 * 1.4f + 1.0f) * 72.0f);
    bar->Owner().Parent()->SetLocalScale({fit, fit, 1.0f});
    bar->DrawProgressItems();
    Step(3);
    // The hold starts first: the popup's backdrop then covers the page's buttons.
    const platform::Vector2 at = ui::UIRoot::WorldToScreenPoint(page.settings->Owner().Position());
    engine.GetInput().Push(platform::FingerInput{0, platform::FingerAction::Down, at});
    Step(6);
    auto* popup = SceneObjectExtendetMethods::AddChildByComponent<TextPopUp>(page.page.Get(),
                                                                            page.entry->PopUpTemplate, false);
    popup->SetTitle("Grown-ups only");
    popup->SetMessage("Hold the button for two seconds to open the settings.");
    popup->SetButtonsCount(2, true);
    bar->FillProgress(10, true);
    Step(45);  // the popup is in, the balloon says 2, the segments are still growing
    engine.GetTime().SetTimeScale(0);
  }
  ~HeldPage() { engine.SetRenderStage(nullptr); }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
  }
};

void BM_WidgetFrameGameWork(benchmark::State& state) {
  HeldPage scene;
  // Without the render stage, a frame is the game's own work.
  scene.engine.SetRenderStage(nullptr);
  for (auto _ : state) scene.engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_WidgetFrameGameWork)->Unit(benchmark::kMicrosecond);

void BM_WidgetFrameDrawList(benchmark::State& state) {
  HeldPage scene;

  for (auto _ : state) benchmark::DoNotOptimize(&scene.stage.Build(scene.engine));
  state.counters["quads"] = scene.stage.LastStats().quads;
  state.counters["widgets"] = scene.stage.LastStats().widgets;
}
BENCHMARK(BM_WidgetFrameDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
