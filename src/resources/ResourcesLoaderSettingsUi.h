#pragma once

#include "resources/ResourcesLoaderSettingsBase.h"

namespace dots {

// Page resource settings that also know the widget toolkit's textured widget
// (its main texture) and atlas sprite widget (its atlas's material).
class ResourcesLoaderSettingsUi : public ResourcesLoaderSettingsBase {
 protected:
  void InitComponentsWithoutReflection() override;
};

}  // namespace dots
