#pragma once

#include <string>
#include <vector>

#include "animation/Storyboard.h"
#include "layout/StripItem.h"
#include "layout/StripManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "support/TestEngine.h"

namespace dots::testing {

// A strip of `count` items 200 wide under a UI root at the screen centre.
// The row starts at x = -1000 with the first item's centre there; the left
// spring and the correction point stand at x = -600, the right spring at
// x = 400, so the row may rest anywhere from -1800 to -600 (with 12 items).
// Everything is built inactive: a test sets fields, then calls Activate.
class StripScene {
 public:
  TestEngine t;
  platform::SceneObject* root = t.CreateObject("UI Root");
  platform::SceneObject* managerObject = t.CreateObject("Strip manager", root);
  StripManager* manager = nullptr;
  platform::SceneObject* strip = t.CreateObject("Strip", managerObject);
  platform::Rigidbody2D* body = nullptr;
  platform::SpringJoint2D* left = nullptr;
  platform::SpringJoint2D* right = nullptr;
  platform::SceneObject* point = t.CreateObject("Correction point", managerObject);
  std::vector<StripItem*> items;

  explicit StripScene(int count = 12, int width = 1920, int height = 1200) : t(1.0 / 60.0, width, height) {
    root->AddComponent<ui::UIRoot>();
    root->AddComponent<ui::UICamera>();
    managerObject->SetActive(false);
    strip->SetLocalPosition({-1000, 0, 0});
    body = strip->AddComponent<platform::Rigidbody2D>();
    body->FreezePositionY = true;
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    left = Spring("Left spring", -600);
    right = Spring("Right spring", 400);
    point->SetLocalPosition({-600, 0, 0});
    for (int i = 0; i < count; ++i) {
      platform::SceneObject* object = t.CreateObject("Item " + std::to_string(i), strip);
      object->AddComponent<ui::BoxCollider>()->size = {200, 150, 0};
      items.push_back(object->AddComponent<StripItem>());
    }
    manager = managerObject->AddComponent<StripManager>();
    manager->Strip = strip;
    manager->LeftSpring = left;
    manager->RightSpring = right;
    manager->AutoCorrectingPoint = point;
    manager->ScaleCoeffForDrag = 1.0f;
  }

  void Activate() {
    managerObject->SetActive(true);
    manager->Redraw();
    t.Step();
  }

  float StripX() const { return strip->Position().x; }
  float ItemX(int index) const { return items[static_cast<std::size_t>(index)]->Owner().Position().x; }
  platform::Vector2 ScreenOf(int index) const {
    return ui::UIRoot::WorldToScreenPoint(items[static_cast<std::size_t>(index)]->Owner().Position());
  }
  Storyboard* Glide() const { return managerObject->GetComponent<Storyboard>(); }

  // The toolkit's calls for a press on an item, drags by `deltas`, and (when
  // `release`) the lift.
  void Swipe(int index, const std::vector<float>& deltas, bool release = true) {
    StripItem* item = items[static_cast<std::size_t>(index)];
    item->OnPress(true);
    for (float delta : deltas) item->OnDrag({delta, 0});
    if (release) item->OnPress(false);
  }

 private:
  platform::SpringJoint2D* Spring(const std::string& name, float x) {
    platform::SceneObject* object = t.CreateObject(name, managerObject);
    object->SetLocalPosition({x, 0, 0});
    auto* spring = object->AddComponent<platform::SpringJoint2D>();
    spring->ConnectedBody = body;
    spring->Frequency = 2.0f;
    spring->DampingRatio = 1.0f;
    return spring;
  }
};

}  // namespace dots::testing
