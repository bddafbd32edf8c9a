#pragma once

#include <memory>
#include <string>
#include <vector>

#include "navigation/NavigationScene.h"
#include "notifications/NotificationBase.h"
#include "platform/backend/host/HostActivity.h"
#include "platform/ui/UIRoot.h"
#include "scene/PopUpTemplates.h"
#include "settings/OptionsProviderBase.h"

namespace dots::notifications::testing {

class NoticeOptions final : public OptionsProviderBase {};

// A host activity that notes the store pages asked for.
class StoreRecorder final : public platform::HostActivity {
 public:
  std::vector<std::string> pages;
  platform::HostValue Call(std::string_view method, const std::vector<platform::HostValue>& arguments) override {
    if (method.starts_with("openAppIn") && !arguments.empty()) pages.push_back(std::get<std::string>(arguments[0]));
    return {};
  }
  std::int32_t ApiLevel() const override { return 30; }
  std::optional<platform::FileSystemStats> PersistentDataStats() const override { return std::nullopt; }
};

// The navigation scene (pages A, B, C) started, with the text and image
// popup templates, a settings store for the notices, a recording URL opener
// and a recording host activity for a Google Play build.
struct NoticeScene : navigation::testing::NavigationScene {
  std::shared_ptr<NoticeOptions> options = std::make_shared<NoticeOptions>();
  std::shared_ptr<StoreRecorder> store = std::make_shared<StoreRecorder>();
  std::vector<std::string> opened;

  NoticeScene() {
    app->ImagePopUpTemplate = PopUpTemplates::MakeImage();
    app->BuildName = "googlePlayFull";
    EntryPointBase::Options = options;
    NotificationBase::Options = options;
    platform::HostActivity::SetCurrent(store);
    t.engine().GetApplication().SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    Start();
  }

  platform::Vector2 ScreenOf(const platform::SceneObject& object) const {
    return ui::UIRoot::WorldToScreenPoint(object.Position());
  }
  // A finger on `object` for `seconds` (a tap when short), then lifted.
  void Press(const platform::SceneObject& object, double seconds) {
    t.TouchDown(0, ScreenOf(object));
    t.StepSeconds(seconds);
    t.TouchUp(0, ScreenOf(object));
    t.Step(2);
  }
};

}  // namespace dots::notifications::testing
