#include "platform/system/MemoryReturn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace dots::platform {
namespace {

// Kept where the compiler cannot see that nobody reads them, so the blocks are real.
void* volatile held = nullptr;
void* volatile after = nullptr;

long ResidentBytes() {
  long size = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
TEST(MemoryReturn, FreedBlocksInTheMiddleOfTheHeapGoBackToTheSystem) {
  // A mapped block freed raises the library's threshold: the next ones of this size come from the heap.
  held = std::malloc(16u << 20);
  std::memset(held, 1, 16u << 20);
  std::free(held);
  held = std::malloc(8u << 20);
  std::memset(held, 1, 8u << 20);
  after = std::malloc(64);  // keeps the block from being the heap's top, which the library trims by itself
  std::free(held);
  const long before = ResidentBytes();
  ASSERT_TRUE(MemoryReturn::GiveBackFreed());
  EXPECT_LT(ResidentBytes(), before - (6l << 20)) << "the freed 8 MiB left the process";
  std::free(after);
}
#endif

}  // namespace
}  // namespace dots::platform
