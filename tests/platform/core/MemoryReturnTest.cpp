#include "platform/system/MemoryReturn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dots::platform {
namespace {

// Kept where the compiler cannot see that nobody reads it, so the blocks are real.
void* volatile held = nullptr;

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
TEST(MemoryReturn, LargeBlocksGetPagesOfTheirOwnEvenAfterALargerOneWasFreed) {
  ASSERT_TRUE(MemoryReturn::ReturnLargeBlocks());
  // Left to itself, the library would keep the next blocks up to this size in its heap.
  held = std::malloc(16u << 20);
  std::memset(held, 1, 4096);
  std::free(held);

  const std::size_t mappedBefore = mallinfo2().hblkhd;
  held = std::malloc(8u << 20);
  std::memset(held, 1, 4096);
  EXPECT_GE(mallinfo2().hblkhd, mappedBefore + (8u << 20)) << "the block is mapped, so freeing it returns it";
  std::free(held);
  EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
}
#endif

}  // namespace
}  // namespace dots::platform
