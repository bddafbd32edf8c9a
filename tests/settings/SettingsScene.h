#pragma once

#include <memory>
#include <string>

#include "game/OptionsProvider.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "settings/EnumValue.h"
#include "settings/controls/SettingsHelper.h"
#include "settings/controls/SettingsTemplates.h"
#include "shell/application/ApplicationBase.h"
#include "support/TestEngine.h"

namespace dots::settings::testing {

// An entry object as the game's (the registry's Current, the button
// factories) without pages to start.
class TestEntry final : public ApplicationBase {
 protected:
  void Awake() override {
    Current = platform::Ref<EntryPointBase>(this);
    ApplicationBase::Awake();
  }
  void Start() override {}
};

inline std::shared_ptr<const EnumType> HintType() { return OptionsProvider::HintTypePtr(); }
inline std::shared_ptr<const EnumType> CaptionType() { return OptionsProvider::CaptionTypePtr(); }

// A 1920 x 1200 screen with the real assets, an entry object, a UI root that
// routes touches and the stock settings list under it. UI point (x, y) is at
// the screen's middle plus (x, y).
struct SettingsScene {
  dots::testing::TestEngine t;
  ui::UIRenderStage stage;
  platform::SceneObject* uiRoot = nullptr;
  TestEntry* entry = nullptr;
  SettingsHelper* helper = nullptr;

  SettingsScene() : t(1.0 / 60.0, 1920, 1200) {
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    t.engine().SetRenderStage(&stage);
    entry = t.CreateObject("Entry")->AddComponent<TestEntry>();
    uiRoot = t.CreateObject("UI Root");
    uiRoot->AddComponent<ui::UIRoot>();
    uiRoot->AddComponent<ui::UICamera>();
    platform::SceneObject* list = SettingsTemplates::MakeList().Instantiate();
    list->SetParent(uiRoot, false);
    helper = list->GetComponentInChildren<SettingsHelper>();
  }
  ~SettingsScene() { t.engine().SetRenderStage(nullptr); }

  platform::Vector2 Screen(platform::Vector3 world) {
    const auto& screen = t.engine().GetScreen();
    return {world.x + static_cast<float>(screen.Width()) / 2.0f, world.y + static_cast<float>(screen.Height()) / 2.0f};
  }

  void Tap(const platform::SceneObject& object) {
    const platform::Vector2 at = Screen(object.Position());
    t.TouchDown(0, at);
    t.Step();
    t.TouchUp(0, at);
    t.Step();
  }
};

}  // namespace dots::settings::testing
