#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/IUIEventReceiver.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRenderStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "support/TestEngine.h"

namespace dots::ui::testing {

// Writes what UICamera tells its object into a shared log, as
// "<object> <what>" (drags with their delta).
class Recorder : public platform::Component, public IUIEventReceiver {
 public:
  std::vector<std::string>* log = nullptr;

  void OnPress(bool pressed) override { Write(pressed ? "press" : "release"); }
  void OnClick() override { Write("click"); }
  void OnDrag(platform::Vector2 delta) override {
    std::ostringstream text;
    text << "drag " << delta.x << "," << delta.y;
    Write(text.str());
  }
  void OnDragOut() override { Write("out"); }
  void OnDragOver() override { Write("over"); }
  void OnHover(bool over) override { Write(over ? "hover" : "unhover"); }

 private:
  void Write(const std::string& what) {
    if (log != nullptr) log->push_back(Owner().Name() + " " + what);
  }
};

// A 200 x 100 screen with a UI root that routes input (UICamera) and the
// render stage installed. UI point (x, y) is screen point (x + 100, y + 50).
struct InteractionScene {
  dots::testing::TestEngine t{1.0 / 60.0, 200, 100};
  UIRenderStage stage;
  platform::SceneObject* root = nullptr;
  UICamera* camera = nullptr;
  std::vector<std::string> log;

  InteractionScene() {
    t.engine().SetRenderStage(&stage);
    root = t.CreateObject("UI Root");
    root->AddComponent<UIRoot>();
    camera = root->AddComponent<UICamera>();
  }
  ~InteractionScene() { t.engine().SetRenderStage(nullptr); }

  static platform::Vector2 Screen(float x, float y) { return {x + 100.0f, y + 50.0f}; }

  platform::SceneObject* Add(const std::string& name, platform::SceneObject* parent = nullptr,
                             platform::Vector3 position = {}) {
    platform::SceneObject* object = t.CreateObject(name, parent != nullptr ? parent : root);
    object->SetLocalPosition(position);
    return object;
  }

  UIPanel* AddPanel(const std::string& name, int depth, platform::SceneObject* parent = nullptr) {
    UIPanel* panel = Add(name, parent)->AddComponent<UIPanel>();
    panel->depth = depth;
    return panel;
  }

  // A drawn picture with a collider fitted to it and a Recorder.
  UITexture* AddButton(const std::string& name, platform::SceneObject* parent = nullptr,
                       platform::Vector3 position = {}, int width = 40, int height = 20, int depth = 0) {
    platform::SceneObject* object = Add(name, parent, position);
    auto* widget = object->AddComponent<UITexture>();
    widget->mainTexture = platform::Texture::Create(name, 4, 4);
    widget->SetDimensions(width, height);
    widget->depth = depth;
    object->AddComponent<BoxCollider>();
    Record(*object);
    return widget;
  }

  Recorder* Record(platform::SceneObject& object) {
    auto* recorder = object.AddComponent<Recorder>();
    recorder->log = &log;
    return recorder;
  }

  // The log so far, emptied.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(log);
    return taken;
  }

  // A finger going down in one frame and lifting in the next.
  void Tap(platform::Vector2 screenPoint, int finger = 0) {
    t.TouchDown(finger, screenPoint);
    t.Step();
    t.TouchUp(finger, screenPoint);
    t.Step();
  }
};

}  // namespace dots::ui::testing
