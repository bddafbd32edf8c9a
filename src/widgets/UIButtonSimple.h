#pragma once

#include "platform/ui/IUIEventReceiver.h"
#include "widgets/UIButtonSimpleBase.h"

namespace dots {

// A plain tap button: raises Click once when the toolkit reports a click
// (released over the same collider it was pressed on).
//   auto* button = object->AddComponent<UIButtonSimple>();  // the object has a widget and a BoxCollider
//   button->Click.Add(handler);
class UIButtonSimple : public UIButtonSimpleBase, public ui::IUIEventReceiver {
 public:
  void OnClick() override { OnClickHandler(); }

 protected:
  virtual void OnClickHandler() { HandleUsersAction(); }
  void Start() override { WarnIfUntouchable("UIButtonSimple"); }
};

}  // namespace dots
