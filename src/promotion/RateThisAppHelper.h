#pragma once

#include <memory>

#include "notifications/NotifyHelperBase.h"

namespace dots {

class INativePlugin;
class OptionsProviderBase;

// The rate-this-app prompt as a start-up notice: from the fourth launch on,
// until the user rated or refused, a popup from the entry object's
// RateUsTemplate asks for a store rating. Yes (the template's held button)
// opens this app's store page; Later asks again at a later start; Cancel
// never again.
class RateThisAppHelper final : public NotifyHelperBase {
 public:
  // Launches before the first prompt.
  static constexpr int LaunchesBeforePrompt = 3;

  RateThisAppHelper();

  void Init() override;
  bool NeedShowPopUp() const override;
  bool ShowPopUp() override;
  void UnloadResoursesIfNotShowed() override { UnloadResources(); }

  // Lets go of the prompt's template and of the pictures nothing uses any more.
  static void UnloadResources();

 private:
  std::shared_ptr<INativePlugin> _nativePlugin;
  std::shared_ptr<OptionsProviderBase> _options;
};

}  // namespace dots
