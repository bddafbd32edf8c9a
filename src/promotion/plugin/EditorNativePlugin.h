#pragma once

#include "promotion/plugin/INativePlugin.h"

namespace dots {

// The plug-in while authoring: every call only says in the log what it
// would do, and reads give fixed values.
class EditorNativePlugin final : public INativePlugin {
 public:
  void Vibrate(std::int64_t milliseconds) override;
  void RateThisApp() override;
  void OpenAppPage() override;
  void RunOtherApp(const std::string& appId) override;
  void ShowOtherApp(const std::string& appId) override;
  void ShowPublisherApps() override;
  void ShowPublisherApps(const std::string& publisherName) override;
  std::int32_t CountInstalledApps(const std::vector<std::string>& appIds) override;
  bool IsAppInstalled(const std::string& appId) override;
  std::optional<std::string> Country() override;
  std::optional<std::string> Language() override;
  std::int32_t FreeSpace() override;
};

}  // namespace dots
