#pragma once

#include "platform/ui/PointerEventData.h"

namespace dots::ui {

// A canvas component told by EventSystem when a pointer leaves the
// elements at or below its object (a finger also when it lifts).
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

}  // namespace dots::ui
