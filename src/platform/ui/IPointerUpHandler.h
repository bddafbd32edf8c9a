#pragma once

#include "platform/ui/PointerEventData.h"

namespace dots::ui {

// A canvas component told by EventSystem when a pointer that went down on
// an element at or below its object comes up, wherever it is by then.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace dots::ui
