#pragma once

#include "promotion/plugin/INativePlugin.h"

namespace dots {

// The inert plug-in, for where the app runs in no host activity: actions do
// nothing, the device is an English one in the US with no app installed.
class DefaultNativePlugin final : public INativePlugin {
 public:
  void Vibrate(std::int64_t /*milliseconds*/) override {}
  void RateThisApp() override {}
  void OpenAppPage() override {}
  void RunOtherApp(const std::string& /*appId*/) override {}
  void ShowOtherApp(const std::string& /*appId*/) override {}
  void ShowPublisherApps() override {}
  void ShowPublisherApps(const std::string& /*publisherName*/) override {}
  std::int32_t CountInstalledApps(const std::vector<std::string>& /*appIds*/) override { return 0; }
  bool IsAppInstalled(const std::string& /*appId*/) override { return false; }
  std::optional<std::string> Country() override { return "US"; }
  std::optional<std::string> Language() override { return "en"; }
  // Throws std::logic_error: there is no storage to ask.
  std::int32_t FreeSpace() override;
};

}  // namespace dots
