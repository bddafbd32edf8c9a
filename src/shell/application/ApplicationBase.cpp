#include "shell/application/ApplicationBase.h"

#include "widgets/UIButtonLockable.h"
#include "widgets/UIButtonSimple.h"

namespace dots {

UIButtonSimpleBase* ApplicationBase::CreateUiButtonSimple(platform::SceneObject& sceneObject) {
  return sceneObject.AddComponent<UIButtonSimple>();
}

UIButtonLockableBase* ApplicationBase::CreateUiButtonLockable(platform::SceneObject& sceneObject) {
  return sceneObject.AddComponent<UIButtonLockable>();
}

}  // namespace dots
