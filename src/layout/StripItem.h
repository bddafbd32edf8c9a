#pragma once

#include "layout/StripItemBase.h"
#include "platform/core/Ref.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/IUIEventReceiver.h"

namespace dots {

// A strip item as wide as its box collider; the toolkit's drags and presses
// on the collider reach the strip through it.
//   auto* item = icon->AddComponent<StripItem>();  // the object has a widget and a BoxCollider
//   strip->AddNewItem(item);
class StripItem : public StripItemBase, public ui::IUIEventReceiver {
 public:
  // The item's collider; the one on its object when none is set.
  platform::Ref<ui::BoxCollider> BoxCollider;

  // The collider's size along x; before the collider has taken its widget's
  // rectangle (it does when it starts), the widget's width.
  float Width() const override;

  void OnDrag(platform::Vector2 delta) override { StripItemBase::OnDrag(delta); }
  void OnPress(bool isDown) override { StripItemBase::OnPress(isDown); }

 protected:
  void Awake() override;
};

}  // namespace dots
