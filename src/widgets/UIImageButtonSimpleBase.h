#pragma once

#include <string>

#include "platform/core/Component.h"

namespace dots {

// A button that only shows another sprite while it is pressed.
class UIImageButtonSimpleBase : public platform::Component {
 public:
  // Resize the widget to the sprite's pixel size after each change.
  bool SetSourceSize = false;
  std::string PressedSpriteName;
  std::string NormalSpriteName;

 protected:
  UIImageButtonSimpleBase() = default;

  virtual void OnPressHandler(bool /*pressed*/) {}
};

}  // namespace dots
