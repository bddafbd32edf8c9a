#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend/host/HostActivity.h"
#include "promotion/plugin/INativePlugin.h"

namespace dots {

// The plug-in that calls the host activity by method name (on a phone the
// app's native activity, on the desktop DesktopHostActivity). It takes the
// activity the app runs in when it is made; without one every call does
// nothing and gives 0, false or none.
class AndroidNativePlugin final : public INativePlugin {
 public:
  static constexpr std::string_view PublisherName = "Tovira Educational Games for Kids";

  AndroidNativePlugin();
  explicit AndroidNativePlugin(std::shared_ptr<platform::HostActivity> activity);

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
  // Throws std::runtime_error when the storage statistics cannot be read.
  std::int32_t FreeSpace() override;

  // Opens `appId` in the store of the build `storeName` (empty: this build,
  // the entry object's BuildName). Throws std::out_of_range for a build
  // whose store has no method here: that is a mistake in the build's setup.
  void ShowAppForCurrentStore(const std::string& appId, const std::string& storeName);

 private:
  std::shared_ptr<platform::HostActivity> _currentActivity;
  // Build name -> the host activity's method that opens a store page.
  std::map<std::string, std::string, std::less<>> _buildStoreMap;
};

}  // namespace dots
