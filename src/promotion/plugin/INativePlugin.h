#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dots {

// Everything the app asks of the device beyond the engine: store pages,
// rating, installed apps, starting another app, vibration, the device's
// country and language, free storage. Get it from a NativePluginFactory; all
// calls are synchronous, on the main thread.
class INativePlugin {
 public:
  virtual ~INativePlugin() = default;

  virtual void Vibrate(std::int64_t milliseconds) = 0;
  // This app's store page, to rate it.
  virtual void RateThisApp() = 0;
  virtual void OpenAppPage() = 0;
  // Starts the app with that package id and finishes this one.
  virtual void RunOtherApp(const std::string& appId) = 0;
  // The store page of the app with that package id, in this build's store.
  virtual void ShowOtherApp(const std::string& appId) = 0;
  virtual void ShowPublisherApps() = 0;
  virtual void ShowPublisherApps(const std::string& publisherName) = 0;
  // How many of the package ids are installed.
  virtual std::int32_t CountInstalledApps(const std::vector<std::string>& appIds) = 0;
  virtual bool IsAppInstalled(const std::string& appId) = 0;
  // None when the device cannot say.
  virtual std::optional<std::string> Country() = 0;
  virtual std::optional<std::string> Language() = 0;
  // Free storage in whole MiB.
  virtual std::int32_t FreeSpace() = 0;

 protected:
  INativePlugin() = default;
  INativePlugin(const INativePlugin&) = default;
  INativePlugin& operator=(const INativePlugin&) = default;
};

}  // namespace dots
