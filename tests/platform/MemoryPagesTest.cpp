#include "platform/MemoryPages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Asking for the pages of a range ahead never changes what the memory holds, inside the range or
// around it, whatever the range's start and size against the page size and the size the call
// is made for.
TEST(MemoryPages, PopulatingKeepsWhatTheMemoryHolds)
{
    constexpr std::size_t kBuffer = 2 * 1024 * 1024;
    std::vector<std::uint8_t> memory(kBuffer);
    std::mt19937 random(20261214);
    for (std::uint8_t& byte : memory)
        byte = static_cast<std::uint8_t>(random());
    const std::vector<std::uint8_t> before = memory;
    std::uniform_int_distribution<std::size_t> offsets(0, 3 * 4096);
    const std::size_t sizes[] = {0, 1, 4095, 4096, 64 * 1024 - 1, 64 * 1024, 64 * 1024 + 1, 252008, 1024 * 1024};
    for (int round = 0; round < 40; ++round) {
        const std::size_t size = sizes[static_cast<std::size_t>(round) % std::size(sizes)];
        const std::size_t offset = offsets(random);
        PopulateForWriting(memory.data() + offset, size);
        ASSERT_EQ(memory, before) << "offset " << offset << ", size " << size;
    }
}

TEST(MemoryPages, FreshMemoryPopulatedReadsAsZeros)
{
    constexpr std::size_t kBytes = 512 * 1024;
    void* mapped = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* bytes = static_cast<std::uint8_t*>(mapped);
    PopulateForWriting(bytes + 100, kBytes - 200);
    std::size_t nonZero = 0;
    for (std::size_t i = 0; i < kBytes; ++i)
        nonZero += bytes[i] != 0;
    EXPECT_EQ(nonZero, 0u);
    bytes[kBytes - 1] = 7;
    EXPECT_EQ(bytes[kBytes - 1], 7);
    munmap(mapped, kBytes);
}

}  // namespace
