#pragma once

#include "platform/ui/PointerEventData.h"

namespace dots::ui {

// A canvas component told by EventSystem when a pointer comes over an
// element at or below its object: the mouse at any time, a finger while it
// touches. Every object between the element and its canvas is told.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

}  // namespace dots::ui
