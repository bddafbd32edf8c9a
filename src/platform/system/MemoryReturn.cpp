#include "platform/system/MemoryReturn.h"

#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dots::platform {

bool MemoryReturn::ReturnLargeBlocks() {
#if defined(__GLIBC__)
  // Fixing this threshold also fixes the heap's trim threshold at its small
  // default, and the heap would shrink and grow back in every frame: it is
  // set as large as the blocks that get pages of their own.
  return mallopt(M_MMAP_THRESHOLD, static_cast<int>(LargeBlockBytes)) == 1 &&
         mallopt(M_TRIM_THRESHOLD, static_cast<int>(LargeBlockBytes)) == 1;
#else
  return false;
#endif
}

bool MemoryReturn::GiveBackFreed() {
#if defined(__GLIBC__)
  // Also the free pages in the middle of the heap, not only at its top.
  malloc_trim(0);
  return true;
#else
  return false;
#endif
}

}  // namespace dots::platform
