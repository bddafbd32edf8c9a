#pragma once

#include <memory>
#include <string>
#include <vector>

#include "navigation/NavigationController.h"
#include "navigation/PageBase.h"
#include "platform/backend/host/DesktopHostActivity.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasElement.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "promotion/MoreGamesPage.h"
#include "promotion/catalogue/AppData.h"
#include "scene/EntryTemplates.h"
#include "scene/PromotionTemplates.h"
#include "settings/OptionsProviderBase.h"
#include "shell/application/ApplicationBase.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots::promotion::testing {

class StoreOptions final : public OptionsProviderBase {};

class SceneEntry final : public ApplicationBase {
 protected:
  void Awake() override {
    Current = platform::Ref<EntryPointBase>(this);
    Options = std::make_shared<StoreOptions>();
    ApplicationBase::Awake();
  }
};

class PlainPage final : public PageBase {};

// An entry object (app "dots", build "googlePlayFull", the shipped
// templates and catalogue unless one is given) with a start page and the
// more-games page, on a 1920 x 1200 screen; store pages open through the
// desktop host activity into `opened`.
struct MoreGamesScene {
  dots::testing::TestEngine t;
  dots::testing::TempFolder data;
  platform::SceneObject* root = nullptr;
  SceneEntry* app = nullptr;
  PlainPage* start = nullptr;
  MoreGamesPage* moreGames = nullptr;
  std::vector<std::string> opened;

  explicit MoreGamesScene(const std::string& catalogue = {}) {
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    t.engine().GetApplication().SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    platform::HostActivity::SetCurrent(std::make_shared<platform::DesktopHostActivity>(data.Path()));
    root = t.CreateObject("Entry");
    root->SetActive(false);
    app = root->AddComponent<SceneEntry>();
    root->AddComponent<ui::UIRoot>();
    root->AddComponent<ui::UICamera>();
    EntryTemplates::Fill(*app);
    PromotionTemplates::Fill(*app);
    app->ShortName = "dots";
    app->BuildName = "googlePlayFull";
    platform::SceneObject* startObject = t.CreateObject("Start", root);
    startObject->AddComponent<ui::UIPanel>();
    start = startObject->AddComponent<PlainPage>();
    app->StartPage = start;
    platform::SceneObject* gamesObject = t.CreateObject("More Games", root);
    gamesObject->AddComponent<ui::UIPanel>();
    moreGames = gamesObject->AddComponent<MoreGamesPage>();
    root->SetActive(true);
    // Read before the page needs it, the test's catalogue stands for the shipped one.
    if (!catalogue.empty()) AppData::ReadFrom(catalogue);
  }

  NavigationController& controller() {
    return static_cast<NavigationController&>(*EntryPointBase::NavigationController);
  }

  // Started, then on the more-games page with its view shown.
  void OpenMoreGames() {
    t.StepSeconds(1.1);
    controller().NavitageTo(moreGames->GetLink());
    t.StepSeconds(1.5);
  }

  platform::SceneObject* Row(const std::string& name) const {
    UIMoreGames* view = moreGames->View();
    return view != nullptr && view->ItemsList ? view->ItemsList->Find(name) : nullptr;
  }

  static platform::Vector2 Centre(const platform::SceneObject& object) {
    const platform::Rect rect = object.GetComponent<ui::CanvasElement>()->ScreenRect();
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
  }

  // A finger on the row for `seconds`, then lifted.
  void Hold(const platform::SceneObject& row, double seconds) {
    t.TouchDown(0, Centre(row));
    t.StepSeconds(seconds);
    t.TouchUp(0, Centre(row));
    t.Step(2);
  }
};

}  // namespace dots::promotion::testing
