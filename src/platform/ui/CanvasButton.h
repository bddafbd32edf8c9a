#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/IPointerClickHandler.h"

namespace dots::ui {

// A clickable canvas object: raises onClick on each pointer click on its
// elements while interactable.
class CanvasButton : public platform::Component, public IPointerClickHandler {
 public:
  bool interactable = true;
  platform::Event<> onClick;

  void OnPointerClick(const PointerEventData& /*eventData*/) override {
    if (interactable) onClick.Raise();
  }
};

}  // namespace dots::ui
