/*
 * Asks the kernel for the executable's path and the user database for the home folder, and accepts
 * only absolute paths.
 */
#include "platform/backend/posix/ProcessPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace dots::platform {

std::optional<std::filesystem::path> ProcessPaths::Executable() {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || executable.empty() || !executable.is_absolute()) return std::nullopt;
  return executable;
}

std::optional<std::string> ProcessPaths::UserDatabaseHome() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit; 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A return of 0 with found still null means the user has no entry.
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  if (found->pw_dir == nullptr || found->pw_dir[0] != '/') return std::nullopt;
  // Copied because pw_dir points into buffer, which ends with this call.
  return std::string(found->pw_dir);
}

}  // namespace dots::platform
