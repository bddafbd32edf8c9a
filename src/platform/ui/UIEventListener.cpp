/*
 * Gives an object its event listener, reusing the one it has before adding a new one.
 */
#include "platform/ui/UIEventListener.h"

#include "platform/core/SceneObject.h"

namespace dots::ui {

UIEventListener* UIEventListener::Get(platform::SceneObject& object) {
  if (auto* listener = object.GetComponent<UIEventListener>()) return listener;
  return object.AddComponent<UIEventListener>();
}

}  // namespace dots::ui
