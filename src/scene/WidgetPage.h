#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace dots {

class Application;
class ProgressBar;
class UIButtonLockable;
class UIButtonSimpleBase;

namespace ui {
class UISprite;
}

// A page made of the framework's widgets, for trying them out: a button in
// each corner of the screen (pinned with UICornerLayout and kept clear of
// the safe area's notch with NotchLayoutUi; the settings one behind the
// child lock), a star progress bar along the top and a background that
// covers the screen. The parts of the screen outside the safe area are
// shaded, as a notch would hide them. Built for the current screen.
//
// Live (`dots --widgets`): next and previous move the progress bar, holding
// settings for two seconds opens a text popup, home an input popup.
struct WidgetPage {
  static constexpr int ProgressItems = 10;

  struct Parts {
    platform::Ref<platform::SceneObject> root;
    platform::Ref<Application> entry;
    platform::Ref<platform::SceneObject> page;  // the panel the popups cover
    platform::Ref<UIButtonSimpleBase> home;
    platform::Ref<UIButtonLockable> settings;
    platform::Ref<UIButtonSimpleBase> previous;
    platform::Ref<UIButtonSimpleBase> next;
    platform::Ref<ProgressBar> progress;
  };

  static Parts Build(bool live);
};

}  // namespace dots
