#pragma once

#include <cstddef>

namespace dots::platform {

// Large blocks (decoded pictures, their uploads) go back to the system as soon
// as they are freed. The C library otherwise raises its threshold for
// mapping blocks of their own after the first such block is freed, and later
// ones stay in the heap for good: a splash picture shown once kept ~19 MiB.
class MemoryReturn {
 public:
  static constexpr std::size_t LargeBlockBytes = 256 * 1024;

  // Blocks of LargeBlockBytes or more get pages of their own from now on.
  // False where the C library offers no such setting.
  static bool ReturnLargeBlocks();
};

}  // namespace dots::platform
