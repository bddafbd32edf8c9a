// The parents' settings list: building it with its eight controls (a title,
// three radio groups, four check boxes) up to its first drawn frame, and
// switching the language of a running list (every label rewritten and laid
// out again in the next frame); the same for the game's settings page as the
// scene builds it (its backdrop, home button and list, the controls reading
// the options, their click sounds). Budget for building: 20 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/Application.h"
#include "game/OptionsProvider.h"
#include "game/SettingsPage.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIToggle.h"
#include "scene/SettingsPageTemplate.h"
#include "settings/controls/SettingsCheckbox.h"
#include "settings/controls/SettingsHelper.h"
#include "settings/controls/SettingsRadioButtonGroup.h"
#include "settings/controls/SettingsTemplates.h"
#include "settings/controls/SettingsTitle.h"
#include "settings/localizer/AppLocalizer.h"
#include "settings/localizer/GameLanguages.h"
#include "settings/localizer/LocalizedTexts.h"
#include "shell/application/ApplicationBase.h"

namespace {

using namespace dots;
using Options = OptionsProvider;

class BenchEntry final : public ApplicationBase {
 protected:
  void Awake() override {
    Current = platform::Ref<EntryPointBase>(this);
    ApplicationBase::Awake();
  }
  void Start() override {}
};

struct Group {
  const char* title;
  std::shared_ptr<const EnumType> type;
  std::int64_t value;
  std::vector<std::pair<std::int64_t, const char*>> labels;
};

struct SettingsWorld {
  platform::Engine engine;
  ui::UIRenderStage stage;
  platform::SceneObject* uiRoot = nullptr;
  AppLocalizer* localizer = nullptr;
  platform::Template list;

  SettingsWorld() {
    platform::Log::SetStandardErrorEnabled(false);
    engine.GetScreen().SetSize(1920, 1200);
    engine.GetResources().SetRoot(DOTS_ASSETS_DIR);
    engine.SetRenderStage(&stage);
    platform::SceneObject* entry = platform::SceneObject::Create("Entry");
    entry->AddComponent<BenchEntry>();
    localizer = entry->AddComponent<AppLocalizer>();
    uiRoot = platform::SceneObject::Create("UI Root");
    uiRoot->AddComponent<ui::UIRoot>();
    uiRoot->AddComponent<ui::UICamera>();
    list = SettingsTemplates::MakeList();
    Step(1);
  }
  ~SettingsWorld() { engine.SetRenderStage(nullptr); }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
  }

  // The page's eight controls with their texts, every text localized.
  platform::SceneObject* Build() {
    platform::SceneObject* root = list.Instantiate();
    root->SetParent(uiRoot, false);
    auto* helper = root->GetComponentInChildren<SettingsHelper>();
    LocalizedTexts::Localize(*helper->AddControl<SettingsTitle>(), "Label", "Preferences");
    const std::vector<Group> groups{
        {"Caption",
         Options::CaptionTypePtr(),
         2,
         {{2, "Numbers - 1,2,3..."}, {0, "Upper Case - A,B,C..."}, {1, "Lower Case - a,b,c..."}}},
        {"Numerical sequence",
         Options::SequenceTypePtr(),
         0,
         {{0, "1,2,3,... (natural)"}, {1, "1,3,5,... (odd)"}, {2, "2,4,6,... (even)"}}},
        {"Show hint", Options::HintTypePtr(), 3, {{0, "Always"}, {3, "After 3 seconds"}, {-1, "Never"}}},
    };
    for (const Group& g : groups) {
      auto* group = helper->AddControl<SettingsRadioButtonGroup>();
      group->InitValue(EnumValue(g.type, g.value));
      LocalizedTexts::Localize(*group, "Title", g.title);
      for (const auto& [value, text] : g.labels) {
        LocalizedTexts::Localize(*group, "RadiobuttonsLabels[" + *g.type->NameOf(value) + "]", text);
      }
      group->OnChange = [](const EnumValue&) {};
    }
    for (const char* text :
         {"Voice for 123 & ABC", "Play sound when \npuzzle is done", "Name the image", "Sound effects"}) {
      auto* box = helper->AddControl<SettingsCheckbox>();
      box->InitValue(true);
      box->OnChange = [](const bool&) {};
      LocalizedTexts::Localize(*box, "Label", text);
    }
    return root;
  }
};

void BM_BuildSettingsListOfEightControls(benchmark::State& state) {
  SettingsWorld world;
  for (auto _ : state) {
    platform::SceneObject* root = world.Build();
    world.Step(1);  // the controls start (the groups make their buttons) and the first frame is drawn
    state.PauseTiming();
    platform::Object::Destroy(root);
    world.Step(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSettingsListOfEightControls)->Unit(benchmark::kMillisecond);

void BM_SwitchLanguageOfARunningSettingsList(benchmark::State& state) {
  SettingsWorld world;
  platform::SceneObject* root = world.Build();
  world.Step(3);
  if (root->GetComponentsInChildren<ui::UIToggle>().size() != 3 * 3 + 4) {
    state.SkipWithError("the list was not built: no radio buttons");
    return;
  }
  const char* languages[] = {"German", "French", "Spanish", "English"};
  int next = 0;
  for (auto _ : state) {
    world.localizer->SelectLanguage(languages[next++ % 4]);
    world.Step(1);  // the labels are laid out again and drawn
  }
}
BENCHMARK(BM_SwitchLanguageOfARunningSettingsList)->Unit(benchmark::kMillisecond);

// The game's entry object (its options, sound player and languages) on the
// reference screen, started on a settings page or an empty one; each page
// built later is built under it already awake, as the first visit wakes it.
struct PageWorld {
  platform::Engine engine;
  ui::UIRenderStage stage;
  platform::SceneObject* root = nullptr;
  Application* app = nullptr;
  AppLocalizer* localizer = nullptr;

  explicit PageWorld(bool startOnSettings = true) {
    platform::Log::SetStandardErrorEnabled(false);
    engine.GetScreen().SetSize(1920, 1200);
    engine.GetResources().SetRoot(DOTS_ASSETS_DIR);
    engine.SetRenderStage(&stage);
    root = platform::SceneObject::Create("Dots");
    root->SetActive(false);
    app = root->AddComponent<Application>();
    app->NewsNotify = false;
    root->AddComponent<ui::UIRoot>();
    root->AddComponent<ui::UICamera>();
    if (startOnSettings) {
      app->StartPage = SettingsPageTemplate::Build(*root, *app);
    } else {
      app->StartPage = platform::SceneObject::Create("Menu", root)->AddComponent<PageBase>();
    }
    root->SetActive(true);
    localizer = GameLanguages::Attach(*root);
    Step(2);
  }
  ~PageWorld() { engine.SetRenderStage(nullptr); }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
  }
};

void BM_BuildSettingsPage(benchmark::State& state) {
  PageWorld world;
  for (auto _ : state) {
    SettingsPage* page = SettingsPageTemplate::Build(*world.root, *world.app);
    world.Step(1);  // the page starts, makes its list and controls, they start and the frame is drawn
    state.PauseTiming();
    if (page->Helper() == nullptr || page->Helper()->Controls().size() != 8) {
      state.SkipWithError("the page made no list of eight controls");
      break;
    }
    platform::Object::Destroy(&page->Owner());
    world.Step(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSettingsPage)->Unit(benchmark::kMillisecond);

// The first visit of a run: nothing of the settings kit loaded yet (atlases, click sound, the glyphs of its texts).
void BM_BuildSettingsPageFirstTime(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      PageWorld world(/*startOnSettings=*/false);
      state.ResumeTiming();
      SettingsPage* page = SettingsPageTemplate::Build(*world.root, *world.app);
      world.Step(1);
      state.PauseTiming();
      if (page->Helper() == nullptr || page->Helper()->Controls().size() != 8) {
        state.SkipWithError("the page made no list of eight controls");
      }
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSettingsPageFirstTime)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_SwitchLanguageOfARunningSettingsPage(benchmark::State& state) {
  PageWorld world;
  world.Step(3);
  const char* languages[] = {"German", "French", "Spanish", "English"};
  int next = 0;
  for (auto _ : state) {
    world.localizer->SelectLanguage(languages[next++ % 4]);
    world.Step(1);
  }
}
BENCHMARK(BM_SwitchLanguageOfARunningSettingsPage)->Unit(benchmark::kMillisecond);

}  // namespace
