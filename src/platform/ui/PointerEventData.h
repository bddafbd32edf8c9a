#pragma once

#include "platform/math/Vector2.h"

namespace dots::platform {
class SceneObject;
}

namespace dots::ui {

// What EventSystem tells a pointer handler. Positions are screen pixels,
// origin bottom-left; the objects are valid for the call only.
struct PointerEventData {
  static constexpr int MouseId = -1;

  int pointerId = 0;  // a finger id, or MouseId
  platform::Vector2 position;
  platform::Vector2 delta;  // since the pointer's previous position
  platform::Vector2 pressPosition;
  platform::SceneObject* pointerEnter = nullptr;  // the element's object under the pointer, if any
  platform::SceneObject* pointerPress = nullptr;  // the object the press went to, if any
};

}  // namespace dots::ui
