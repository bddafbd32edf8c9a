#pragma once

#include "platform/ui/PointerEventData.h"

namespace dots::ui {

// A canvas component told by EventSystem when a pointer goes down on an
// element at or below its object (the nearest down handler above the
// element takes it).
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace dots::ui
