#pragma once

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"
#include "scene/ChildLockBalloonTemplate.h"
#include "shell/application/ApplicationBase.h"
#include "support/TestEngine.h"
#include "widgets/UIButtonLockable.h"

namespace dots::widgets::testing {

// An entry object with the scene's child-lock template, as the game's has.
class TestEntry final : public ApplicationBase {
 protected:
  void Awake() override {
    Current = platform::Ref<EntryPointBase>(this);
    ApplicationBase::Awake();
  }
};

// A screen (1920 x 1200 unless told) with the real assets, an entry object,
// a UI root that routes touches and the render stage. UI point (x, y) is at
// the screen's middle plus (x, y).
struct WidgetScene {
  dots::testing::TestEngine t;
  ui::UIRenderStage stage;
  platform::SceneObject* root = nullptr;
  TestEntry* entry = nullptr;

  explicit WidgetScene(int width = 1920, int height = 1200) : t(1.0 / 60.0, width, height) {
    t.engine().GetResources().SetRoot(DOTS_ASSETS_DIR);
    t.engine().SetRenderStage(&stage);
    entry = t.CreateObject("Entry")->AddComponent<TestEntry>();
    entry->ChildLockTemplate = ChildLockBalloonTemplate::Make();
    root = t.CreateObject("UI Root");
    root->AddComponent<ui::UIRoot>();
    root->AddComponent<ui::UICamera>();
  }
  ~WidgetScene() { t.engine().SetRenderStage(nullptr); }

  platform::Vector2 Screen(platform::Vector3 ui) {
    const auto& screen = t.engine().GetScreen();
    return {ui.x + static_cast<float>(screen.Width()) / 2.0f, ui.y + static_cast<float>(screen.Height()) / 2.0f};
  }

  // A face of `size` px at `at` with a fitted collider.
  platform::SceneObject* AddFace(const std::string& name, platform::Vector3 at, int size = 160) {
    platform::SceneObject* object = t.CreateObject(name, root);
    object->SetLocalPosition(at);
    auto* face = object->AddComponent<ui::UIWidget>();
    face->SetDimensions(size, size);
    object->AddComponent<ui::BoxCollider>();
    return object;
  }

  // A lockable button through the entry object's factory, lock on unless told.
  UIButtonLockable* AddLockable(const std::string& name, platform::Vector3 at, bool lock = true) {
    auto* button = static_cast<UIButtonLockable*>(entry->CreateUiButtonLockable(*AddFace(name, at)));
    button->UseChildLock = lock;
    return button;
  }

  void Down(platform::SceneObject& object, int finger = 0) { t.TouchDown(finger, Screen(object.Position())); }
  void Up(platform::SceneObject& object, int finger = 0) { t.TouchUp(finger, Screen(object.Position())); }
};

}  // namespace dots::widgets::testing
