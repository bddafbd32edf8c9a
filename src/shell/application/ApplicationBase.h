#pragma once

#include "shell/EntryPointBase.h"

namespace dots {

// The layer between the framework's entry object and a game's own: the place
// of the start page, the navigation controller and the button factories of
// the page and popup layers. It knows the framework's concrete widgets, so it
// lives above them, apart from the start-up code in shell/.
class ApplicationBase : public EntryPointBase {
 public:
  // A UIButtonSimple on `sceneObject`.
  UIButtonSimpleBase* CreateUiButtonSimple(platform::SceneObject& sceneObject) override;
  // A UIButtonLockable on `sceneObject`; set UseChildLock (and ShowBanner)
  // in the same frame, before the button starts.
  UIButtonLockableBase* CreateUiButtonLockable(platform::SceneObject& sceneObject) override;

 protected:
  ApplicationBase() = default;
};

}  // namespace dots
