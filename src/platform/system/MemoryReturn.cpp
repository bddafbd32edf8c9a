#include "platform/system/MemoryReturn.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dots::platform {

bool MemoryReturn::ReturnLargeBlocks() {
#if defined(__GLIBC__)
  // Setting it at all also stops the library from moving it.
  return mallopt(M_MMAP_THRESHOLD, static_cast<int>(LargeBlockBytes)) == 1;
#else
  return false;
#endif
}

}  // namespace dots::platform
