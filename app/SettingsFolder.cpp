/*
 * Picks the settings folder, stepping in only when HOME is missing or empty and the folder depends
 * on it; otherwise the caller's option is handed back unchanged.
 */
#include "SettingsFolder.h"

#include <filesystem>
#include <string_view>

#include "platform/log/Log.h"

namespace dots::app {

std::optional<std::string> SettingsFolder(const std::optional<std::string>& dataDirOption,
                                          const platform::PreferencesLocation::Environment& environment,
                                          const std::function<std::optional<std::string>()>& userDatabaseHome) {
  using platform::PreferencesLocation;
  if (!environment("HOME").value_or(std::string()).empty()) return dataDirOption;
  // Answers HOME with the given value and passes other names on. It refers to environment without
  // copying it, so it must not outlive this call.
  const auto withHome = [&environment](std::optional<std::string> home) -> PreferencesLocation::Environment {
    return [&environment, home](std::string_view name) { return name == "HOME" ? home : environment(name); };
  };
  const std::filesystem::path plain = PreferencesLocation::DataFolder(dataDirOption, environment);
  // An option or another variable chose the folder: HOME is not asked for.
  if (plain != PreferencesLocation::DataFolder(dataDirOption, withHome("/"))) {
    if (const std::optional<std::string> home = userDatabaseHome(); home && !home->empty()) {
      const std::filesystem::path folder = PreferencesLocation::DataFolder(dataDirOption, withHome(home));
      platform::Log::Info("HOME is not set: the settings go to " + folder.string() +
                          ", in the home folder the user database names");
      return folder.string();
    }
    platform::Log::Warning("HOME is not set and the user database names no home folder: the settings go to " +
                           plain.string() + ", in the working folder");
  }
  return dataDirOption;
}

}  // namespace dots::app
