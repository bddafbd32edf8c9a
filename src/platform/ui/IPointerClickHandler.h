#pragma once

#include "platform/ui/PointerEventData.h"

namespace dots::ui {

// A canvas component told by EventSystem when a pointer went down and came
// up on an element at or below its object (the nearest click handler above
// the element takes it, and only when it is the same for the press and
// the release).
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace dots::ui
