// Routing pointers through the widget UI: the hit test alone, and whole
// taps through the engine's frame, with 200 colliders on screen.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/assets/Texture.h"
#include "platform/core/InputEvent.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"

namespace {

using namespace dots;
using platform::Vector2;

constexpr int Colliders = 200;

// A 1920 x 1200 screen with 200 overlapping 120 x 80 buttons in four
// panels (20 columns, 10 rows, 80 pixels apart), drawn once so that the
// draw order is known.
struct Screen {
  platform::Engine engine;
  ui::UIRenderStage stage;
  int clicks = 0;

  Screen() {
    engine.GetScreen().SetSize(1920, 1200);
    engine.SetRenderStage(&stage);
    platform::SceneObject* root = platform::SceneObject::Create("UI Root");
    root->AddComponent<ui::UIRoot>();
    root->AddComponent<ui::UICamera>();
    auto texture = platform::Texture::Create("button", 4, 4);
    platform::SceneObject* panels[4];
    for (int p = 0; p < 4; ++p) {
      panels[p] = platform::SceneObject::Create("Panel " + std::to_string(p), root);
      panels[p]->AddComponent<ui::UIPanel>()->depth = p;
    }
    for (int i = 0; i < Colliders; ++i) {
      const int column = i % 20;
      const int row = i / 20;
      platform::SceneObject* button = platform::SceneObject::Create("Button " + std::to_string(i), panels[i % 4]);
      button->SetLocalPosition(
          {-760.0f + 80.0f * static_cast<float>(column), -360.0f + 80.0f * static_cast<float>(row), 0});
      auto* widget = button->AddComponent<ui::UITexture>();
      widget->mainTexture = texture;
      widget->SetDimensions(120, 80);
      widget->depth = i % 7;
      button->AddComponent<ui::BoxCollider>();
      ui::UIEventListener::Get(*button)->onClick.Add([this](platform::SceneObject&) { ++clicks; });
    }
    engine.Frame(1.0 / 60.0);
    engine.SetRenderStage(nullptr);  // keep the drawn order; measure the routing only
  }
};

// The topmost collider under one point (a few overlap there).
void BM_UiRaycast200Colliders(benchmark::State& state) {
  Screen screen;
  const Vector2 point{960 + 45, 600 + 25};
  for (auto _ : state) benchmark::DoNotOptimize(ui::UICamera::Raycast(point));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UiRaycast200Colliders)->Unit(benchmark::kMicrosecond);

// A press and a release per iteration, each in its own engine frame, the
// click handler counting.
void BM_UiTapThroughTheFrame200Colliders(benchmark::State& state) {
  Screen screen;
  const Vector2 point{960 + 45, 600 + 25};
  for (auto _ : state) {
    screen.engine.GetInput().Push(platform::FingerInput{0, platform::FingerAction::Down, point});
    screen.engine.Frame(1.0 / 60.0);
    screen.engine.GetInput().Push(platform::FingerInput{0, platform::FingerAction::Up, point});
    screen.engine.Frame(1.0 / 60.0);
  }
  if (screen.clicks != static_cast<int>(state.iterations())) state.SkipWithError("a tap did not click");
  state.SetItemsProcessed(state.iterations() * 2);  // pointer events
}
BENCHMARK(BM_UiTapThroughTheFrame200Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
