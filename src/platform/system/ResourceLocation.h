#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dots::platform {

// Where the game's own files are when nobody says, found from the
// executable's place. An installed game is PREFIX/bin/dots, with its
// resources in PREFIX/share/dots and its icon in PREFIX/share/icons/hicolor;
// one built in a folder of the source tree (build/dots) uses the tree's
// assets/ and packaging/icons/.
class ResourceLocation {
 public:
  // Reads one environment variable; nullopt when it is not set.
  using Environment = std::function<std::optional<std::string>(std::string_view name)>;
  using Exists = std::function<bool(const std::filesystem::path&)>;

  // Beside the installed resources: the version they were installed with.
  static constexpr std::string_view VersionFileName = "VERSION";
  static constexpr int IconSize = 256;

  static std::optional<std::string> ProcessEnvironment(std::string_view name);
  static bool IsFolder(const std::filesystem::path& path);
  static bool IsFile(const std::filesystem::path& path);

  // The first of: `option` (--assets), $DOTS_ASSETS, PREFIX/share/dots,
  // the source tree's assets/, ./assets. Empty values count as unset.
  static std::filesystem::path AssetsFolder(const std::string& option,
                                            const std::optional<std::filesystem::path>& executable,
                                            const Environment& environment = ProcessEnvironment,
                                            const Exists& isFolder = IsFolder);
  // The window's icon, named `appId` in the icon theme; nullopt when neither
  // the installed one nor the source tree's is there.
  static std::optional<std::filesystem::path> IconFile(std::string_view appId,
                                                       const std::optional<std::filesystem::path>& executable,
                                                       const Exists& isFile = IsFile);
  // One line for the log when the resources in `folder` were installed for
  // another version of the game than `version`; nullopt when they were made
  // for it, or carry no version (a source tree's).
  static std::optional<std::string> VersionMismatch(const std::filesystem::path& folder, std::string_view version);
};

}  // namespace dots::platform
