// Cost of building one frame's draw list of a puzzle-sized UI, without drawing it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/assets/Texture.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/Material.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace {

using namespace dots;
using platform::Color;
using platform::SceneObject;
using platform::Vector3;

namespace fs = std::filesystem;

// A resource root holding the system's DejaVu font as Fonts/Bench.ttf; labels draw nothing without it.
fs::path FontRoot(bool& hasFont) {
  const fs::path root = fs::temp_directory_path() / "dots-ui-bench";
  std::error_code error;
  fs::create_directories(root / "Fonts", error);
  // Overwriting lets a font left by an earlier run pass without an error. The call also resets the
  // error code, so hasFont tells whether the copy worked; a folder that could not be made shows up
  // here too, as the copy then fails.
  fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", root / "Fonts/Bench.ttf",
                fs::copy_options::overwrite_existing, error);
  hasFont = !error;
  return root;
}

// 1920 x 1200: a full-screen background, a full-screen picture, 40 tinted
// sprites (dots), 40 labels (their captions) and 40 rotated lines.
void BM_UiBuildDrawList(benchmark::State& state) {
  platform::Log::SetStandardErrorEnabled(false);
  platform::Engine engine;
  engine.GetScreen().SetSize(1920, 1200);
  bool hasFont = false;
  const fs::path fontRoot = FontRoot(hasFont);
  engine.GetResources().SetRoot(fontRoot);
  ui::UIRenderStage stage;
  engine.SetRenderStage(&stage);

  SceneObject* root = SceneObject::Create("UI Root");
  root->AddComponent<ui::UIRoot>();
  auto* panel = SceneObject::Create("Page", root)->AddComponent<ui::UIPanel>();
  panel->clipping = ui::UIClipping::AlphaClip;
  panel->baseClipRegion = {0, 0, 1920, 1200};
  SceneObject* page = &panel->Owner();

  auto* background = SceneObject::Create("Background", page)->AddComponent<ui::UITexture>();
  background->mainTexture = platform::Texture::Create("background", 1920, 1200);
  background->SetDimensions(1920, 1200);
  auto* picture = SceneObject::Create("Picture", page)->AddComponent<ui::UITexture>();
  picture->mainTexture = platform::Texture::Create("picture", 1250, 750);
  picture->SetDimensions(1920, 1200);
  // Depths put the layers in order: this picture at 1, the sprites at 2 and their captions at 3.
  picture->depth = 1;

  auto atlas = std::make_shared<ui::UIAtlas>("Dots");
  atlas->spriteMaterial =
      ui::Material::Create(ui::Shader::Find("Unlit/Transparent Colored"), platform::Texture::Create("dots", 128, 128));
  atlas->AddSprite({"dot", {0, 0, 64, 64}});
  // The lines share one material of their own, separate from the atlas's, so its render queue can
  // be set without touching the sprites.
  auto lineMaterial = ui::Material::Create(ui::Shader::Find("Unlit/Transparent Colored"));
  lineMaterial->renderQueue = ui::UIPanel::StartingRenderQueue + 1;

  for (int i = 0; i < 40; ++i) {
    // Eight columns and five rows, 200 apart and centred on the origin: i = 0 lands at (-700,
    // -400), i = 13 at (300, -200) and i = 39 at (700, 400).
    const Vector3 at{static_cast<float>((i % 8) * 200 - 700), static_cast<float>((i / 8) * 200 - 400), 0};
    SceneObject* dot = SceneObject::Create("Dot" + std::to_string(i), page);
    dot->SetLocalPosition(at);
    auto* sprite = dot->AddComponent<ui::UISprite>();
    sprite->atlas = atlas;
    sprite->spriteName = "dot";
    sprite->SetDimensions(90, 90);
    sprite->depth = 2;
    // Every third dot is blue, 14 of the 40, so neighbours in a row differ in tint while sharing
    // one atlas and sprite.
    sprite->color = i % 3 == 0 ? Color(0.1f, 0.2f, 0.6f) : Color::Red();

    // The caption is a child of its dot and gets no position of its own, so it follows the dot's.
    auto* label = SceneObject::Create("Caption", dot)->AddComponent<ui::UILabel>();
    label->fontName = "Bench";
    label->fontSize = 48;
    label->text = std::to_string(i + 1);
    label->depth = 3;

    auto* line = dot->AddComponent<ui::LineRenderer>();
    line->sharedMaterial = lineMaterial;
    line->SetPosition(0, at);
    // The rise grows with i from 90 to 129 over a run of 150, so no two lines have the same slope,
    // from about 31 to 41 degrees.
    line->SetPosition(1, at + Vector3{150.0f, 90.0f + static_cast<float>(i), 0});
    line->SetWidth(12, 12);
    line->SetColors(Color::Red(), Color::Red());
  }
  // Running a whole frame before the loop keeps this first-time work out of the measured builds.
  engine.Frame(1.0 / 60.0);  // lays the labels out once

  for (auto _ : state) {
    // Only the stage's build is timed; the engine does not advance between iterations, so each one
    // works on the same scene.
    benchmark::DoNotOptimize(stage.Build(engine).batches.data());
  }
  // Read after the loop, these figures describe the last build alone, not a sum over the
  // iterations.
  const auto& stats = stage.LastStats();
  state.counters["batches"] = static_cast<double>(stage.LastDrawList().batches.size());
  state.counters["quads"] = stats.quads;
  state.counters["widgets"] = stats.widgets;
  state.counters["lines"] = stats.lines;
  // A run without the font builds fewer quads, so its time must not be compared with a run that
  // has it; the label marks such results.
  if (!hasFont) state.SetLabel("no font: labels not drawn");
  // The stage is declared after the engine and so destroyed before it; detaching it here leaves
  // the engine no pointer to a dead stage.
  engine.SetRenderStage(nullptr);
  std::error_code error;
  fs::remove_all(fontRoot, error);
}
BENCHMARK(BM_UiBuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
