#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/Application.h"
#include "game/CategoriesMenuPage.h"
#include "game/MenuPage.h"
#include "navigation/NavigationController.h"
#include "navigation/NavigationControllerBase.h"
#include "platform/backend/host/HostActivity.h"
#include "platform/backend/sqlite/OpenPreferences.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"
#include "scene/GameScene.h"
#include "support/TestEngine.h"
#include "widgets/PopUpBase.h"

namespace dots::e2e {

// A phone's host activity in a test: these package ids are installed, store pages are noted.
class PhoneHost final : public platform::HostActivity {
 public:
  std::set<std::string> installed;
  std::vector<std::string> storePages;

  platform::HostValue Call(std::string_view method, const std::vector<platform::HostValue>& arguments) override {
    if (method == "getNumberOfInstalledApps") {
      std::int32_t count = 0;
      for (const std::string& id : std::get<std::vector<std::string>>(arguments.at(0))) count += installed.count(id);
      return count;
    }
    if (method.starts_with("openAppIn")) storePages.push_back(std::get<std::string>(arguments.at(0)));
    return {};
  }
  std::int32_t ApiLevel() const override { return 30; }
  std::optional<platform::FileSystemStats> PersistentDataStats() const override { return std::nullopt; }
};

// One start of the real game, headless, on the settings kept in `dataDir`
// (so that launches follow each other as on a device), at the start page (the
// main menu) once it runs. Addresses handed to the browser are recorded in `opened`; with a
// `host`, the game runs in that host activity instead of the desktop's.
struct GameLaunch {
  dots::testing::TestEngine t;
  GameScene::Pages pages;
  Application* app = nullptr;
  std::vector<std::string> opened;

  explicit GameLaunch(const std::string& dataDir, std::shared_ptr<platform::HostActivity> host = nullptr,
                      bool start = true, int width = 1920, int height = 1200)
      : t(1.0 / 60.0, width, height) {
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    t.engine().SetPreferences(platform::OpenPreferences(dataDir));
    t.engine().GetApplication().SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    if (host) platform::HostActivity::SetCurrent(std::move(host));
    pages = GameScene::Build({});
    app = static_cast<Application*>(EntryPointBase::Current.Get());
    if (start) Start();
  }

  void Start() {
    t.StepUntil([this] { return app->IsStarted() && NavigationController::IsShown(pages.menu); }, 300);
    t.StepSeconds(0.8);  // a start-up popup has slid in
  }
  // A tap on the menu's play button, until the category menu is shown (and its notices have slid in).
  void OpenCategories() {
    Press(*pages.play);
    t.StepUntil([this] { return NavigationController::IsShown(pages.categories); }, 300);
    t.StepSeconds(0.8);
  }
  // The page shown now.
  NavigationControl& Page() { return *EntryPointBase::NavigationController->ActivPage(); }

  OptionsProvider& Options() { return *Application::AppOptions; }
  bool Quit() { return t.engine().GetApplication().QuitRequested(); }

  // The newest popup open on the shown page, as T; null when none (or another kind).
  template <class T>
  T* TopPopUp() {
    auto& popUps = Page().OpenPopUps();
    return popUps.empty() ? nullptr : dynamic_cast<T*>(popUps.back().Get());
  }

  void Back() {
    t.PressBack();
    t.StepSeconds(0.8);
  }

  static platform::Vector2 ScreenOf(const platform::SceneObject& object) { return ui::UIRoot::ScreenPointOf(object); }
  // A finger on `object` for `seconds` (a tap when short), lifted, and the popup's slide out.
  void Press(const platform::SceneObject& object, double seconds = 0.1) {
    t.TouchDown(0, ScreenOf(object));
    t.StepSeconds(seconds);
    t.TouchUp(0, ScreenOf(object));
    t.StepSeconds(0.8);
  }
  // Back from a store page: the window has its focus again.
  void ReturnFromStore() {
    t.engine().NotifyFocus(false);
    t.engine().NotifyFocus(true);
    t.Step(2);
  }
};

}  // namespace dots::e2e
