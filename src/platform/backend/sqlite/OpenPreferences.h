#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/Preferences.h"

namespace dots::platform {

// The game's persistent preferences: the file PreferencesLocation picks
// (from the --data-dir value, when given, and the environment), opened as a
// SqlitePreferences. Never null; problems are logged and fall back safely.
std::unique_ptr<Preferences> OpenPreferences(const std::optional<std::string>& dataDirOption);

}  // namespace dots::platform
