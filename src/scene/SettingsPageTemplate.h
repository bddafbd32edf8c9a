#pragma once

#include "platform/core/SceneObject.h"

namespace dots {

class ApplicationBase;
class SettingsPage;

// The parents' settings page as an editor would lay it out: a calm backdrop,
// the list of settings (the entry object's SettingsTemplate, the stock one
// when it has none) made by the page as it starts, and a home button in the
// top-left corner beside the back key.
struct SettingsPageTemplate {
  // Fills app.SettingsTemplate when it is empty and adds the page under `root`, built as a stored scene is
  // (before the entry object wakes, which switches it off until it is navigated to).
  static SettingsPage* Build(platform::SceneObject& root, ApplicationBase& app);
};

}  // namespace dots
