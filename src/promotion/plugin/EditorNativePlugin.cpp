/*
 * Answers plug-in calls with a line in the log and, where a value is due, a constant. Nothing
 * reaches a device and no state is kept, so the order of calls does not matter.
 */
#include "promotion/plugin/EditorNativePlugin.h"

#include "platform/log/Log.h"

namespace dots {

using platform::Log;

void EditorNativePlugin::Vibrate(std::int64_t milliseconds) {
  Log::Info("EditorNativePlugin.Vibrate(" + std::to_string(milliseconds) + ")");
}
void EditorNativePlugin::RateThisApp() { Log::Info("EditorNativePlugin.RateThisApp"); }
void EditorNativePlugin::OpenAppPage() { Log::Info("EditorNativePlugin.OpenAppPage"); }
void EditorNativePlugin::RunOtherApp(const std::string& appId) {
  Log::Info("EditorNativePlugin.RunOtherApp(" + appId + ")");
}
void EditorNativePlugin::ShowOtherApp(const std::string& appId) {
  Log::Info("EditorNativePlugin.ShowOtherApp(" + appId + ")");
}
// Passes on to the overload below, so one call gives one log line:
// EditorNativePlugin.ShowPublisherApps(Tovira).
void EditorNativePlugin::ShowPublisherApps() { ShowPublisherApps("Tovira"); }
void EditorNativePlugin::ShowPublisherApps(const std::string& publisherName) {
  Log::Info("EditorNativePlugin.ShowPublisherApps(" + publisherName + ")");
}
std::int32_t EditorNativePlugin::CountInstalledApps(const std::vector<std::string>& /*appIds*/) {
  Log::Info("EditorNativePlugin.GetCountInstalledApps");
  // Agrees with IsAppInstalled, which gives false for every id.
  return 0;
}
bool EditorNativePlugin::IsAppInstalled(const std::string& /*appId*/) {
  Log::Info("EditorNativePlugin.IsAppInstalled");
  return false;
}
std::optional<std::string> EditorNativePlugin::Country() {
  Log::Info("EditorNativePlugin.Country");
  return "US";
}
std::optional<std::string> EditorNativePlugin::Language() {
  Log::Info("EditorNativePlugin.Language");
  return "en";
}
std::int32_t EditorNativePlugin::FreeSpace() {
  Log::Info("FreeSpace");
  // In the interface's unit, whole MiB, so this reads as a little under 1 GiB free.
  return 1000;
}

}  // namespace dots
