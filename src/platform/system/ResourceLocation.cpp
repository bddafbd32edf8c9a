/*
 * Finds the game's resources and icon by trying candidates in a fixed order, the first hit
 * winning, and compares the version noted beside the resources with the running one. Paths under
 * the prefix come from going two levels up from the executable, so one rule serves both the
 * installed and the source-tree layout. The two lookups take their disk test as a parameter, while
 * the version check opens its file directly.
 */
#include "platform/system/ResourceLocation.h"

#include <cstdlib>
#include <fstream>

namespace dots::platform {

namespace {

// PREFIX for PREFIX/bin/dots, and the source tree for build/dots.
std::optional<std::filesystem::path> Above(const std::optional<std::filesystem::path>& executable) {
  // The path is cut as text, without touching the disk: "/usr/bin/dots" gives "/usr", while a bare
  // "dots" gives an empty path, which makes the candidates relative to the working directory.
  if (!executable || executable->empty()) return std::nullopt;
  return executable->parent_path().parent_path();
}

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text has to leave here, since substr throws when its start is npos.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::optional<std::string> ResourceLocation::ProcessEnvironment(std::string_view name) {
  // getenv needs a terminated string, which a string_view does not promise, hence the copy.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool ResourceLocation::IsFolder(const std::filesystem::path& path) {
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

bool ResourceLocation::IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::filesystem::path ResourceLocation::AssetsFolder(const std::string& option,
                                                     const std::optional<std::filesystem::path>& executable,
                                                     const Environment& environment, const Exists& isFolder) {
  // An explicit choice is returned without testing that it exists, so a mistyped folder does not
  // fall through to the next candidate.
  if (!option.empty()) return option;
  if (environment) {
    if (std::string variable = environment("DOTS_ASSETS").value_or(std::string()); !variable.empty()) return variable;
  }
  if (const auto above = Above(executable)) {
    for (const std::filesystem::path& candidate : {*above / "share" / "dots", *above / "assets"}) {
      if (isFolder(candidate)) return candidate;
    }
  }
  return "assets";
}

std::optional<std::filesystem::path> ResourceLocation::IconFile(std::string_view appId,
                                                                const std::optional<std::filesystem::path>& executable,
                                                                const Exists& isFile) {
  const auto above = Above(executable);
  if (!above) return std::nullopt;
  const std::string size = std::to_string(IconSize) + "x" + std::to_string(IconSize);
  const std::string name = std::string(appId) + ".png";
  for (const std::filesystem::path& candidate : {*above / "share" / "icons" / "hicolor" / size / "apps" / name,
                                                 *above / "packaging" / "icons" / size / "apps" / name}) {
    if (isFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> ResourceLocation::VersionMismatch(const std::filesystem::path& folder,
                                                             std::string_view version) {
  std::ifstream file(folder / VersionFileName);
  std::string line;
  if (!file || !std::getline(file, line)) return std::nullopt;
  const std::string installed = Trimmed(line);
  // The trimmed first line must equal `version` exactly: "1.2" and "1.2.0" are a mismatch.
  if (installed.empty() || installed == version) return std::nullopt;
  return "The resources in '" + folder.string() + "' were installed with version " + installed +
         " of the game, this is version " + std::string(version) +
         ": whatever is missing or changed there falls back to its default";
}

}  // namespace dots::platform
