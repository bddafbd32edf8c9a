// One frame of the category strip while it glides: 12 category icons on a
// row under a clipping panel, the glide's storyboard easing the row, the
// border control in the fixed step. Game work (the frame's hooks and the
// storyboard) and the draw list's building are measured apart; together they
// should stay under 300 us. The glide is made long enough never to end while
// measured, so every frame does a glide's work.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "animation/Storyboard.h"
#include "layout/StripItem.h"
#include "layout/StripManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"

namespace {

using namespace dots;
using platform::SceneObject;

struct GlidingStrip {
  platform::Engine engine;
  ui::UIRenderStage stage;
  std::vector<StripItem*> items;

  GlidingStrip() {
    platform::Log::SetStandardErrorEnabled(false);
    engine.GetScreen().SetSize(1920, 1200);
    engine.GetResources().SetRoot(DOTS_ASSETS_DIR);
    engine.SetRenderStage(&stage);

    SceneObject* root = SceneObject::Create("UI Root");
    root->AddComponent<ui::UIRoot>();
    root->AddComponent<ui::UICamera>();
    SceneObject* managerObject = SceneObject::Create("Category strip", root);
    managerObject->SetActive(false);
    auto* panel = managerObject->AddComponent<ui::UIPanel>();
    panel->clipping = ui::UIClipping::SoftClip;
    panel->baseClipRegion = {0, 0, 1920, 400};
    SceneObject* strip = SceneObject::Create("Strip", managerObject);
    strip->SetLocalPosition({-700, 0, 0});
    strip->AddComponent<platform::Rigidbody2D>()->FreezePositionY = true;
    const auto spring = [&](const char* name, float x) {
      SceneObject* object = SceneObject::Create(name, managerObject);
      object->SetLocalPosition({x, 0, 0});
      auto* joint = object->AddComponent<platform::SpringJoint2D>();
      joint->Frequency = 2.0f;
      joint->DampingRatio = 1.0f;
      return joint;
    };
    SceneObject* point = SceneObject::Create("Correction point", managerObject);
    point->SetLocalPosition({-700, 0, 0});

    const char* names[] = {"animals", "food", "home", "nature", "sea", "vehicles"};
    for (int i = 0; i < 12; ++i) {
      SceneObject* icon = SceneObject::Create("Category " + std::to_string(i), strip);
      auto* picture = icon->AddComponent<ui::UITexture>();
      picture->mainTexture = engine.GetResources().LoadTexture(std::string("Images/Categories/") + names[i % 6]);
      picture->SetDimensions(280, 280);
      icon->AddComponent<ui::BoxCollider>();
      items.push_back(icon->AddComponent<StripItem>());
    }
    auto* manager = managerObject->AddComponent<StripManager>();
    manager->Strip = strip;
    manager->LeftSpring = spring("Left spring", -700);
    manager->RightSpring = spring("Right spring", 700);
    manager->AutoCorrectingPoint = point;
    manager->ScaleCoeffForDrag = 1.0f;
    manager->SenseCoefficient = 12.0f;
    manager->AnimationTimeInSeconds = 1e6f;
    managerObject->SetActive(true);
    manager->Redraw();
    Step(3);
    items[3]->OnPress(true);
    for (int i = 0; i < 3; ++i) items[3]->OnDrag({-30, 0});
    items[3]->OnPress(false);
    Step(3);
  }
  ~GlidingStrip() { engine.SetRenderStage(nullptr); }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
  }
};

void BM_StripGlideGameWork(benchmark::State& state) {
  GlidingStrip scene;
  // Without the render stage, a frame is the game's own work.
  scene.engine.SetRenderStage(nullptr);
  SceneObject* row = scene.items[0]->Owner().Parent();
  const float before = row->LocalPosition().x;
  for (auto _ : state) scene.engine.Frame(1.0 / 60.0);
  const Storyboard* glide = row->Parent()->GetComponent<Storyboard>();
  state.counters["gliding"] = glide != nullptr && glide->IsEnabled && row->LocalPosition().x < before;
}
BENCHMARK(BM_StripGlideGameWork)->Unit(benchmark::kMicrosecond);

void BM_StripGlideDrawList(benchmark::State& state) {
  GlidingStrip scene;
  SceneObject* row = scene.items[0]->Owner().Parent();
  float step = -0.5f;
  for (auto _ : state) {
    // The row moves every frame, as it does while it glides (back and forth, to stay in view).
    row->SetLocalPosition(row->LocalPosition() + platform::Vector3(step, 0, 0));
    step = -step;
    benchmark::DoNotOptimize(&scene.stage.Build(scene.engine));
  }
  state.counters["quads"] = scene.stage.LastStats().quads;
  state.counters["widgets"] = scene.stage.LastStats().widgets;
}
BENCHMARK(BM_StripGlideDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
