#pragma once

#include <any>
#include <string>
#include <vector>

#include "navigation/NavigationController.h"
#include "navigation/PageBase.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/assets/Texture.h"
#include "platform/ui/UITexture.h"
#include "scene/ChildLockBalloonTemplate.h"
#include "scene/PopUpTemplates.h"
#include "shell/application/ApplicationBase.h"
#include "shell/splash/LoadingPageSplashScreen.h"
#include "support/TestEngine.h"

namespace dots::navigation::testing {

// A page that writes "<name>.<hook>" into a shared journal.
class RecordingPage : public PageBase {
 public:
  std::vector<std::string>* journal = nullptr;
  std::any lastArg;

  void OnNavigatedTo(const std::any& arg) override {
    Note("To");
    lastArg = arg;
    PageBase::OnNavigatedTo(arg);
  }
  void OnNavigatedToCompleted() override {
    Note("ToCompleted");
    PageBase::OnNavigatedToCompleted();
  }
  void OnNavigatedFrom() override {
    Note("From");
    PageBase::OnNavigatedFrom();
  }
  void OnNavigatedFromCompleted() override {
    Note("FromCompleted");
    PageBase::OnNavigatedFromCompleted();
  }
  void OnOnPageLoaded() override {
    Note("Loaded");
    PageBase::OnOnPageLoaded();
  }

 private:
  void Note(const char* hook) {
    if (journal != nullptr) journal->push_back(Owner().Name() + "." + hook);
  }
};

class TestApp final : public ApplicationBase {
 public:
  int started = 0;

 protected:
  void Awake() override {
    Current = platform::Ref<EntryPointBase>(this);
    AppStarted = [this] { ++started; };
    ApplicationBase::Awake();
  }
};

// An entry object with three pages A (the start page), B and C under it, a
// loading page and the text popup template, on a 1920 x 1200 screen with
// the render stage (the loading page waits until it has been drawn).
struct NavigationScene {
  dots::testing::TestEngine t;
  ui::UIRenderStage stage;
  platform::SceneObject* root = nullptr;
  TestApp* app = nullptr;
  RecordingPage* a = nullptr;
  RecordingPage* b = nullptr;
  RecordingPage* c = nullptr;
  std::vector<std::string> journal;

  struct Options {
    bool loadingPage = true;
    bool splash = false;
    platform::Template splashTemplate;
  };

  explicit NavigationScene(Options options) {
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    t.engine().SetRenderStage(&stage);
    root = t.CreateObject("Entry");
    // As in a stored scene: everything is there before the entry object wakes.
    root->SetActive(false);
    app = root->AddComponent<TestApp>();
    root->AddComponent<ui::UIRoot>();
    root->AddComponent<ui::UICamera>();
    app->ChildLockTemplate = ChildLockBalloonTemplate::Make();
    app->PopUpTemplate = PopUpTemplates::MakeText();
    app->ShowSplashScreen = options.splash;
    app->SplashScreenTemplate = options.splashTemplate;
    if (options.loadingPage) app->LoadingSplashScreenTemplate = LoadingTemplate();
    a = AddPage("A");
    b = AddPage("B");
    c = AddPage("C");
    app->StartPage = a;
    root->SetActive(true);
  }
  NavigationScene() : NavigationScene(Options{}) {}
  ~NavigationScene() { t.engine().SetRenderStage(nullptr); }

  RecordingPage* AddPage(const std::string& name) {
    platform::SceneObject* object = t.CreateObject(name, root);
    object->AddComponent<ui::UIPanel>();
    auto* page = object->AddComponent<RecordingPage>();
    page->journal = &journal;
    // Something to draw, so that the page is seen.
    auto* face = t.CreateObject(name + " face", object)->AddComponent<ui::UITexture>();
    face->mainTexture = platform::Texture::Create(name, 4, 4);
    face->SetDimensions(200, 200);
    return page;
  }

  static platform::Template LoadingTemplate() {
    return platform::Template("Loading", [](platform::SceneObject& object) {
      auto* panel = object.AddComponent<ui::UIPanel>();
      panel->depth = 1000;
      object.AddComponent<LoadingPageSplashScreen>();
      auto* cover = object.AddComponent<ui::UITexture>();
      cover->mainTexture = platform::Texture::Create("Loading", 4, 4);
      cover->SetDimensions(1920, 1200);
    });
  }

  NavigationController& controller() { return static_cast<NavigationController&>(*EntryPointBase::NavigationController); }

  std::vector<IPageBaseLink*> History() const { return NavigationControllerBase::Pages; }

  // Past the start page's page-loaded event: the app has started.
  void Start() { t.StepSeconds(1.1); }
  // Past a slide and the frame that completes it.
  void StepSlide() { t.StepSeconds(0.3 + 0.05); }

  // A tappable button of `size` px at UI point `at` on `page`.
  template <class T>
  T* AddButton(RecordingPage* page, const std::string& name, platform::Vector3 at, int size = 200) {
    platform::SceneObject* object = t.CreateObject(name, &page->Owner());
    object->SetLocalPosition(at);
    auto* face = object->AddComponent<ui::UITexture>();
    face->mainTexture = platform::Texture::Create(name, 4, 4);
    face->SetDimensions(size, size);
    object->AddComponent<ui::BoxCollider>();
    return object->AddComponent<T>();
  }
  platform::Vector2 ScreenPoint(platform::Vector3 ui) const { return {ui.x + 960.0f, ui.y + 600.0f}; }
  void Tap(platform::Vector3 ui) {
    t.TouchDown(0, ScreenPoint(ui));
    t.Step(2);
    t.TouchUp(0, ScreenPoint(ui));
    t.Step(2);
  }

  // The journal from `first` on, as one line.
  std::string JournalSince(std::size_t first) const {
    std::string line;
    for (std::size_t i = first; i < journal.size(); ++i) line += (line.empty() ? "" : " ") + journal[i];
    return line;
  }
};

}  // namespace dots::navigation::testing
