#include "platform/backend/posix/FileSystemStats.h"

#include <sys/statvfs.h>

#include <system_error>

namespace dots::platform {

std::optional<FileSystemStats> ReadFileSystemStats(const std::filesystem::path& folder) {
  std::filesystem::path at = folder.empty() ? std::filesystem::path(".") : folder;
  std::error_code error;
  // The data folder may not exist before the first save: its parent's disk is the one it will use.
  while (!std::filesystem::exists(at, error)) {
    std::filesystem::path parent = at.parent_path();
    if (parent.empty()) parent = ".";
    if (parent == at) break;
    at = std::move(parent);
  }
  struct statvfs stats {};
  if (::statvfs(at.c_str(), &stats) != 0) return std::nullopt;
  // f_frsize is the unit f_bavail counts in; some file systems leave it 0 and mean f_bsize.
  const std::uint64_t blockSize = stats.f_frsize != 0 ? stats.f_frsize : stats.f_bsize;
  return FileSystemStats{static_cast<std::uint64_t>(stats.f_bavail), blockSize};
}

}  // namespace dots::platform
