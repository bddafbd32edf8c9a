#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dots::platform {

// Where the preferences file lives. The first that is set wins: the
// --data-dir option, $DOTS_DATA_DIR, $XDG_DATA_HOME/dots,
// $HOME/.local/share/dots, ./.dots-data. Empty values count as unset.
class PreferencesLocation {
 public:
  // Reads one environment variable; nullopt when it is not set.
  using Environment = std::function<std::optional<std::string>(std::string_view name)>;

  static constexpr std::string_view FileName = "preferences.sqlite3";

  static std::optional<std::string> ProcessEnvironment(std::string_view name);

  static std::filesystem::path DataFolder(const std::optional<std::string>& dataDirOption,
                                          const Environment& environment = ProcessEnvironment);
  static std::filesystem::path File(const std::optional<std::string>& dataDirOption,
                                    const Environment& environment = ProcessEnvironment);
};

}  // namespace dots::platform
