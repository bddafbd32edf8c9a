/*
 * Works out the preferences path by trying the option, then the environment variables, then a
 * folder under the working directory. Variables are read through the function passed in, so a
 * caller can supply its own environment.
 */
#include "platform/prefs/PreferencesLocation.h"

#include <cstdlib>

namespace dots::platform {

std::optional<std::string> PreferencesLocation::ProcessEnvironment(std::string_view name) {
  // A string_view need not end in a null character, which getenv requires, hence the temporary
  // string.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::filesystem::path PreferencesLocation::DataFolder(const std::optional<std::string>& dataDirOption,
                                                      const Environment& environment) {
  auto lookup = [&](std::string_view name) -> std::string {
    // Calling an empty std::function would throw; without one, each variable counts as unset.
    if (!environment) return {};
    return environment(name).value_or(std::string());
  };
  if (dataDirOption.has_value() && !dataDirOption->empty()) return *dataDirOption;
  if (std::string dir = lookup("DOTS_DATA_DIR"); !dir.empty()) return dir;
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (std::filesystem::path xdg = lookup("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) return xdg / "dots";
  if (std::filesystem::path home = lookup("HOME"); !home.empty()) return home / ".local" / "share" / "dots";
  return std::filesystem::path(".") / ".dots-data";
}

std::filesystem::path PreferencesLocation::File(const std::optional<std::string>& dataDirOption,
                                                const Environment& environment) {
  return DataFolder(dataDirOption, environment) / FileName;
}

}  // namespace dots::platform
