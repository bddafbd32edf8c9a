#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace dots::platform {

// Where this process's own files are, as the system tells it.
class ProcessPaths {
 public:
  // The running executable with links resolved (/proc/self/exe), so an
  // installed game finds its files however it was started: from the PATH,
  // a link, or another folder. Nullopt where the system cannot tell.
  static std::optional<std::filesystem::path> Executable();
  // The home folder the user database gives for this user, for when $HOME
  // is not set (a service, a bare session). Nullopt when it has none.
  static std::optional<std::string> UserDatabaseHome();
};

}  // namespace dots::platform
