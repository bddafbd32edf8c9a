#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/prefs/PreferencesLocation.h"

namespace dots::app {

// The folder to keep the settings in, for OpenPreferences. Started without
// $HOME (a service, a bare session), they go under the home folder that the
// user database names rather than into the working folder, and the log says
// where they went.
std::optional<std::string> SettingsFolder(const std::optional<std::string>& dataDirOption,
                                          const platform::PreferencesLocation::Environment& environment,
                                          const std::function<std::optional<std::string>()>& userDatabaseHome);

}  // namespace dots::app
