/*
 * Passes the path chosen by PreferencesLocation straight to SqlitePreferences::Open and returns
 * the store as a general Preferences.
 */
#include "platform/backend/sqlite/OpenPreferences.h"

#include "platform/backend/sqlite/SqlitePreferences.h"
#include "platform/prefs/PreferencesLocation.h"

namespace dots::platform {

std::unique_ptr<Preferences> OpenPreferences(const std::optional<std::string>& dataDirOption) {
  return SqlitePreferences::Open(PreferencesLocation::File(dataDirOption));
}

}  // namespace dots::platform
