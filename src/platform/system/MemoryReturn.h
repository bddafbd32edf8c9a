#pragma once

#include <cstddef>

namespace dots::platform {

// Hands memory the C library keeps free back to the system. Freed pictures
// (a splash shown once, a page left, an upload let go) otherwise stay in the
// heap for good; asking for it at every free would cost more than it saves,
// so the places that free large amounts call this after they did.
class MemoryReturn {
 public:
  // Pictures of a screen's size (8–9 MiB) are above it; what a frame allocates
  // and frees again (a window-sized scratch copy, 4 MiB) stays below it, so
  // frames cause no mapping and unmapping.
  static constexpr std::size_t LargeBlockBytes = 6 * 1024 * 1024;

  // Blocks of LargeBlockBytes or more get pages of their own from now on, so
  // freeing one gives it back at once (the library otherwise raises this
  // threshold after the first such block is freed, and keeps later ones).
  static bool ReturnLargeBlocks();
  // Gives back the free pages inside the heap. False where the C library
  // offers no such call.
  static bool GiveBackFreed();
};

}  // namespace dots::platform
