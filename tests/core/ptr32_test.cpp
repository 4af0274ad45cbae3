#include "core/ptr32.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

// A slot round-trips an address below 4 GB and reads through it.
TEST(Ptr32, RoundTripsLowAddress)
{
    void *low = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    ASSERT_NE(low, MAP_FAILED);
    int *value = static_cast<int *>(low);
    *value = 42;
    Ptr32<int> slot = Ptr32<int>::from(value);
    EXPECT_TRUE(slot);
    EXPECT_EQ(slot.get(), value);
    EXPECT_EQ(*slot, 42);
    Ptr32<int> null{0};
    EXPECT_FALSE(null);
    munmap(low, 4096);
}
