#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace dots::platform {

// What the file system holding a folder says about its free room: the
// blocks an unprivileged program may still use, and the size of one block.
struct FileSystemStats {
  std::uint64_t availableBlocks = 0;
  std::uint64_t blockSize = 0;
};

// The statistics of the file system that holds `folder`, or of its nearest
// existing parent when the folder is not made yet; none when even that
// cannot be read.
std::optional<FileSystemStats> ReadFileSystemStats(const std::filesystem::path& folder);

}  // namespace dots::platform
